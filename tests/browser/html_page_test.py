#!/usr/bin/env python3
"""The interactive page, diagrama.html, opened from disk in a real headless Chromium.

   html_page_test.py KORUMBA_PROGRAM SOURCE_FOLDER

The page of a site in clock time behind a skyline is exported by the program and read as a user
reads it: the moment of its address, the keys that step it, pointing at known positions of the
sky on either chart, and screenshots at a phone's width and a desk's, in which the marker of the
sun must stand where the chart's projection puts it. The read-outs are compared with the
almanac and, where the program writes it, the positions file. Exits 77 (skipped) when there is no
browser, saying why."""

import base64
import csv
import json
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

SKIPPED = 77
CHROMEDRIVER = shutil.which('chromedriver') or '/usr/bin/chromedriver'

try:
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service
    from selenium.webdriver.common.action_chains import ActionChains
    from selenium.webdriver.common.actions.action_builder import ActionBuilder
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys
    from selenium.webdriver.support.ui import WebDriverWait
except ImportError:
    webdriver = None

SITE = ['--latitude', '34.6', '--longitude', '-58.38', '--zone', 'America/Argentina/Buenos_Aires',
        '--year', '2027']
FACADE = ['--facade', '20', '--overhang', '40', '--fins', '30,15']
MONTHS = ['ene', 'feb', 'mar', 'abr', 'may', 'jun', 'jul', 'ago', 'sep', 'oct', 'nov', 'dic']


def Number(text):
    """A number as the page writes it: "−21,38°" is -21.38."""
    match = re.search(r'[−-]?\d+(,\d+)?', text)
    return float(match.group(0).replace('−', '-').replace(',', '.'))


def PageText(dateText):
    """"2027-06-21" as the page names it: "21 jun"."""
    year, month, day = (int(part) for part in dateText.split('-'))
    return '%d %s' % (day, MONTHS[month - 1])


def ToPage(chart, altitude, bearing):
    """The page point of a direction of the sky on a chart, in the terms the program gives its
    geometry: the polar chart a plan of the zenith distance under its law (the distance from the
    centre as z, tan(z/2), sin(z/2) or sin z, the horizon at 90), the rectangular one a
    panorama."""
    azimuth = math.fmod(-bearing, 360)
    if azimuth < -180:
        azimuth += 360
    if azimuth >= 180:
        azimuth -= 360
    if chart['tipo'] == 'polar':
        zenith = math.radians(90 - altitude)
        distance = {'equidistante': math.degrees(zenith),
                    'estereografica': 90 * math.tan(zenith / 2),
                    'equivalente': 90 * math.sin(zenith / 2) / math.sin(math.radians(45)),
                    'ortografica': 90 * math.sin(zenith)}[chart.get('ley', 'equidistante')]
        return (chart['ox'] - chart['ex'] * distance * math.sin(math.radians(azimuth)),
                chart['oy'] - chart['ey'] * distance * math.cos(math.radians(azimuth)))
    if chart['girada']:
        azimuth = azimuth + 180 if azimuth < 0 else azimuth - 180
    return chart['ox'] - chart['ex'] * azimuth, chart['oy'] - chart['ey'] * altitude


def DecodePng(data):
    """The pixels of a non-interlaced 8-bit RGB or RGBA PNG, as rows of (r, g, b) tuples."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    at, idat, width, height, channels = 8, b'', 0, 0, 0
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour = struct.unpack('>IIBB', body[:10])
            assert depth == 8 and colour in (2, 6)
            channels = 3 if colour == 2 else 4
        elif kind == b'IDAT':
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x:x + 3]) for x in range(0, stride, channels)])
        previous = line
    return rows


class HtmlPageTest(unittest.TestCase):
    program = None
    source = None

    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix='korumba-pagina-')
        horizon = os.path.join(cls.source, 'docs', 'horizonte-ejemplo.csv')
        base = [cls.program] + SITE + ['--horizon', horizon, '--output', cls.work]
        # The positions file comes with the real sun's export; without it the positions are
        # checked against the page's own marker only.
        run = subprocess.run(base + ['--format', 'html,almanaque,posiciones'], capture_output=True)
        cls.positions = None
        if run.returncode == 0:
            with open(os.path.join(cls.work, 'posiciones.csv'), newline='') as rows:
                cls.positions = {(row['date'], row['time']): row for row in csv.DictReader(rows)}
        else:
            print('posiciones.csv: el programa no lo escribe; las posiciones se comparan solo '
                  'con la marca de la página', file=sys.stderr)
            subprocess.run(base + ['--format', 'html,almanaque'], check=True)
        cls.page = os.path.join(cls.work, 'diagrama.html')
        with open(os.path.join(cls.work, 'almanaque.csv'), newline='') as rows:
            cls.almanac = {row['date']: row for row in csv.DictReader(rows)}
        cls.data = cls.DataOf(cls.page)
        # A northern site in true solar time, whose rectangular chart is centred on south.
        cls.north = os.path.join(cls.work, 'norte', 'diagrama.html')
        subprocess.run([cls.program, '--latitude', '-40', '--year', '2027', '--format', 'html',
                        '--output', os.path.dirname(cls.north)], check=True)
        cls.north_data = cls.DataOf(cls.north)
        # The same northern site's page under each of the other laws of the polar chart.
        cls.laws = {}
        for law in ('estereografica', 'equivalente', 'ortografica'):
            folder = os.path.join(cls.work, law)
            subprocess.run([cls.program, '--latitude', '-40', '--year', '2027', '--format', 'html',
                            '--projection', law, '--output', folder], check=True)
            cls.laws[law] = os.path.join(folder, 'diagrama.html')
        # The same site with a window facing north-north-east under an overhang, between fins.
        cls.window = os.path.join(cls.work, 'ventana')
        subprocess.run(base[:-1] + [cls.window, '--format', 'html,fachada'] + FACADE, check=True)
        with open(os.path.join(cls.window, 'fachada.csv'), newline='') as rows:
            cls.window_rows = {row['date']: row for row in csv.DictReader(rows)}
        with open(horizon, newline='') as rows:
            cls.skyline = sorted((float(row[0]), float(row[1])) for row in csv.reader(rows)
                                 if row and re.match(r'[\d.]+$', row[0]))
        options = webdriver.ChromeOptions()
        for argument in ('--headless=new', '--no-sandbox', '--disable-gpu', '--hide-scrollbars',
                         '--force-device-scale-factor=1', '--lang=es'):
            options.add_argument(argument)
        options.set_capability('goog:loggingPrefs', {'browser': 'ALL', 'performance': 'ALL'})
        cls.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.work)

    @staticmethod
    def DataOf(page):
        """What the page holds for its script."""
        with open(page, encoding='utf-8') as text:
            data = re.search(r'<script type="application/json" id="datos">(.*?)</script>',
                             text.read(), re.S)
        return json.loads(data.group(1))

    def Open(self, moment, width=1280, height=900, page=None):
        self.driver.set_window_size(width, height)
        self.driver.get('about:blank')
        self.driver.get('file://' + (page or self.page) + '#' + moment)
        WebDriverWait(self.driver, 10).until(
            lambda driver: driver.execute_script('return document.documentElement.dataset.listo'))

    def Text(self, element_id):
        return self.driver.find_element(By.ID, element_id).text

    def Hash(self):
        return self.driver.execute_script('return location.hash')

    def ExpectedSun(self, date, time):
        """The sun at a quarter hour, from the positions file, or else as the page shows it."""
        if self.positions:
            row = self.positions[(date, time)]
            return float(row['altitude_deg']), float(row['azimuth_deg'])
        self.Open(date + 'T' + time)
        return Number(self.Text('l-altura')), Number(self.Text('l-acimut'))

    def AssertAlmanacRow(self, date):
        row = self.almanac[date]
        self.assertEqual(self.Text('l-salida'), row['sunrise'] or self.Text('l-salida'))
        self.assertEqual(self.Text('l-mediodia'), row['solar_noon'])
        self.assertEqual(self.Text('l-puesta'), row['sunset'] or self.Text('l-puesta'))
        self.assertEqual(self.Text('l-duracion'), row['day_length_h'].replace('.', ',') + ' h')
        self.assertEqual(self.Text('l-primer'), row['first_sun'] or '—')
        self.assertEqual(self.Text('l-ultimo'), row['last_sun'] or '—')
        self.assertEqual(self.Text('l-horas'), row['sun_hours'].replace('.', ',') + ' h')

    def test_opens_alone_and_asks_for_nothing(self):
        size = os.path.getsize(self.page)
        self.assertLess(size, 1 << 20)
        self.driver.get_log('browser')
        self.driver.get_log('performance')
        self.Open('2027-06-21T15:30')
        ready = self.driver.execute_script('return window.korumba.listo')
        print('diagrama.html: %d bytes; la primera lectura a los %.0f ms de abrir la página'
              % (size, ready), file=sys.stderr)
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').length"), 0)
        requested = []
        for entry in self.driver.get_log('performance'):
            message = json.loads(entry['message'])['message']
            if message['method'] == 'Network.requestWillBeSent':
                requested.append(message['params']['request']['url'])
        self.assertTrue(requested)
        for url in requested:
            self.assertTrue(url.startswith('file://' + self.page) or url.startswith('data:'), url)
        self.assertEqual([entry for entry in self.driver.get_log('browser')
                          if entry['level'] in ('SEVERE', 'WARNING')], [])
        # The page's own policy forbids what it does not need: a request is refused.
        refused = self.driver.execute_async_script('''
            const done = arguments[arguments.length - 1];
            document.addEventListener('securitypolicyviolation', (e) => done(e.effectiveDirective));
            fetch('http://127.0.0.1:9/').catch(() => {});''')
        self.assertEqual(refused, 'connect-src')

    def test_a_link_opens_at_its_moment_with_the_almanac_of_its_date(self):
        for moment in ('2027-06-21T15:30', '2027-12-21T07:45', '2027-03-10T12:00',
                       '2027-10-31T18:15'):
            with self.subTest(moment=moment):
                date, time = moment.split('T')
                self.Open(moment)
                self.assertEqual(self.Text('l-momento'), '%s 2027, %s (UTC−3)' % (PageText(date), time))
                self.assertEqual(self.driver.find_element(By.ID, 'fecha').get_attribute('value'), date)
                self.assertEqual(self.driver.find_element(By.ID, 'hora').get_attribute('value'), time)
                self.AssertAlmanacRow(date)
                if self.positions:
                    altitude, azimuth = self.ExpectedSun(date, time)
                    self.assertAlmostEqual(Number(self.Text('l-altura')), altitude, delta=0.006)
                    self.assertAlmostEqual(Number(self.Text('l-acimut')), azimuth, delta=0.006)

    def test_the_sun_rises_and_comes_out_when_the_almanac_says(self):
        def Minutes(text):
            return int(text[:2]) * 60 + int(text[3:])
        def Clock(minutes):
            return '%02d:%02d' % (minutes // 60, minutes % 60)
        for date in ('2027-03-10', '2027-06-21', '2027-12-21'):
            row = self.almanac[date]
            for moment, before, after in ((row['sunrise'], 'bajo el horizonte', None),
                                          (row['first_sun'], None, 'al sol'),
                                          (row['last_sun'], 'al sol', None),
                                          (row['sunset'], None, 'bajo el horizonte')):
                with self.subTest(date=date, moment=moment):
                    self.Open(date + 'T' + Clock(Minutes(moment) - 2))
                    if before:
                        self.assertEqual(self.Text('l-estado'), before)
                    else:
                        self.assertNotEqual(self.Text('l-estado'), 'al sol' if after == 'al sol' else after)
                    self.Open(date + 'T' + Clock(Minutes(moment) + 2))
                    if after:
                        self.assertEqual(self.Text('l-estado'), after)
                    else:
                        self.assertNotEqual(self.Text('l-estado'), before)

    def test_arrow_keys_step_a_day_and_a_quarter_hour(self):
        self.Open('2027-06-21T15:30')
        day = self.driver.find_element(By.ID, 'dia')
        day.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.assertEqual(self.Hash(), '#2027-06-23T15:30')
        day.send_keys(Keys.ARROW_LEFT)
        self.assertEqual(self.Hash(), '#2027-06-22T15:30')
        self.AssertAlmanacRow('2027-06-22')
        minute = self.driver.find_element(By.ID, 'minuto')
        minute.send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.Hash(), '#2027-06-22T15:45')
        minute.send_keys(Keys.ARROW_DOWN, Keys.ARROW_DOWN)
        self.assertEqual(self.Hash(), '#2027-06-22T15:15')
        self.driver.find_element(By.ID, 'hora').send_keys(Keys.ARROW_UP)
        self.assertEqual(self.Hash(), '#2027-06-22T15:30')
        self.driver.find_element(By.ID, 'fecha').send_keys(Keys.ARROW_DOWN)
        self.assertEqual(self.Hash(), '#2027-06-21T15:30')
        self.assertEqual(self.Text('l-momento'), '21 jun 2027, 15:30 (UTC−3)')
        # A quarter hour past the last one of a day is the first of the next, and the link that
        # the address now holds opens there.
        self.Open('2027-06-22T23:45')
        self.driver.find_element(By.ID, 'minuto').send_keys(Keys.ARROW_RIGHT)
        self.assertEqual(self.Hash(), '#2027-06-23T00:00')
        self.AssertAlmanacRow('2027-06-23')
        link = self.driver.current_url
        self.driver.get('about:blank')
        self.driver.get(link)
        WebDriverWait(self.driver, 10).until(
            lambda driver: driver.execute_script('return document.documentElement.dataset.listo'))
        self.assertEqual(self.Text('l-momento'), '23 jun 2027, 00:00 (UTC−3)')

    def PointAt(self, chart_index, page_point, data=None):
        """Moves the mouse to a page point of a chart and returns the read-out beside it."""
        overlay = self.driver.find_elements(By.CSS_SELECTOR, 'svg.encima')[chart_index]
        self.driver.execute_script('arguments[0].scrollIntoView({block: "center"})', overlay)
        box = self.driver.execute_script('return arguments[0].getBoundingClientRect().toJSON()', overlay)
        scale = box['width'] / (data or self.data)['cartas'][chart_index]['ancho']
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(round(box['left'] + page_point[0] * scale),
                                                round(box['top'] + page_point[1] * scale))
        actions.perform()
        tooltip = self.driver.find_element(By.ID, 'punto')
        self.assertTrue(tooltip.is_displayed())
        return tooltip

    def test_pointing_at_the_sky_says_when_the_sun_is_there(self):
        cases = [('2027-03-10', '10:00'), ('2027-12-21', '16:30'), ('2027-08-05', '13:15')]
        for chart_index, (date, time) in [(c, case) for c in (0, 1) for case in cases]:
            with self.subTest(chart=chart_index, date=date, time=time):
                altitude, azimuth = self.ExpectedSun(date, time)
                self.Open('2027-01-01T00:00')
                chart = self.data['cartas'][chart_index]
                tooltip = self.PointAt(chart_index, ToPage(chart, altitude, azimuth))
                sky = tooltip.find_element(By.CLASS_NAME, 'cielo').text
                pointed = re.match(r'Altura (\S+) · acimut (\S+)', sky)
                self.assertAlmostEqual(Number(pointed.group(1)), altitude, delta=0.4)
                self.assertAlmostEqual(Number(pointed.group(2)), azimuth, delta=0.4)
                stretches = [item.text for item in tooltip.find_elements(By.CSS_SELECTOR, '.tramos li')]
                minutes = int(time[:2]) * 60 + int(time[3:])
                def Holds(stretch):
                    """Whether the stretch names the date and, within a few minutes, the time."""
                    days = re.findall(r'\d+ \w{3}', stretch)
                    times = [int(t[:2]) * 60 + int(t[3:]) for t in re.findall(r'\d\d:\d\d', stretch)]
                    if PageText(date) not in days and not self.Within(date, days):
                        return False
                    return min(abs(t - minutes) for t in times) <= 6 or (
                        len(times) == 2 and min(times) <= minutes <= max(times))
                found = any(Holds(stretch) for stretch in stretches)
                self.assertTrue(found, (PageText(date), time, stretches))
        # A point of the sky that the sun never comes near, and one behind the building.
        self.Open('2027-01-01T00:00')
        tooltip = self.PointAt(0, ToPage(self.data['cartas'][0], 85, 180))
        self.assertIn('nunca pasa', tooltip.text)
        tooltip = self.PointAt(1, ToPage(self.data['cartas'][1], 20, 90))
        self.assertIn('Detrás del horizonte del lugar', tooltip.text)

    def test_a_northern_site_in_solar_time_reads_its_turned_chart(self):
        self.Open('2027-06-21T12:00', page=self.north)
        self.assertEqual(self.Text('l-momento'), '21 jun 2027, 12:00 (hora solar)')
        self.assertTrue(self.north_data['cartas'][1]['girada'])
        altitude, azimuth = Number(self.Text('l-altura')), Number(self.Text('l-acimut'))
        self.assertAlmostEqual(azimuth, 180, delta=0.3)
        self.assertAlmostEqual(altitude, 90 - 40 + 23.44, delta=0.1)
        for chart_index, chart in enumerate(self.north_data['cartas']):
            for sky in ((altitude, azimuth), (30, 100), (10, 300)):
                with self.subTest(chart=chart_index, sky=sky):
                    tooltip = self.PointAt(chart_index, ToPage(chart, *sky), self.north_data)
                    pointed = re.match(r'Altura (\S+) · acimut (\S+)',
                                       tooltip.find_element(By.CLASS_NAME, 'cielo').text)
                    self.assertAlmostEqual(Number(pointed.group(1)), sky[0], delta=0.4)
                    self.assertAlmostEqual(Number(pointed.group(2)), sky[1], delta=0.4)
            with self.subTest(chart=chart_index, marker=True):
                self.AssertMarkerAt(chart_index, chart, altitude, azimuth)

    def test_the_polar_chart_is_read_under_its_law(self):
        for law, page in self.laws.items():
            data = self.DataOf(page)
            chart = data['cartas'][0]
            self.assertEqual(chart['ley'], law)
            self.Open('2027-06-21T12:00', page=page)
            for sky in ((70, 180), (30, 100), (8, 300)):
                with self.subTest(law=law, sky=sky):
                    self.PointAt(0, ToPage(chart, *sky), data)
                    altitude, azimuth = self.PointedSky()
                    self.assertAlmostEqual(altitude, sky[0], delta=0.6)
                    self.assertAlmostEqual(azimuth, sky[1], delta=0.6)
            with self.subTest(law=law, marker=True):
                altitude, azimuth = Number(self.Text('l-altura')), Number(self.Text('l-acimut'))
                self.AssertMarkerAt(0, chart, altitude, azimuth)

    def AssertMarkerAt(self, chart_index, chart, altitude, azimuth):
        """That the sun's disc on a chart stands within 1.5 pixels of where the chart's projection
        puts the sun at altitude and azimuth."""
        self.driver.find_element(By.TAG_NAME, 'h1').click()
        (x, y), _ = self.Marker(chart_index)
        box = self.driver.execute_script(
            'const o = arguments[0].getBoundingClientRect(), '
            'f = arguments[0].parentNode.getBoundingClientRect(); '
            'return [o.left - f.left, o.top - f.top, o.width];',
            self.driver.find_elements(By.CSS_SELECTOR, 'svg.encima')[chart_index])
        scale = box[2] / chart['ancho']
        page_x, page_y = ToPage(chart, altitude, azimuth)
        self.assertAlmostEqual(x, box[0] + page_x * scale, delta=1.5)
        self.assertAlmostEqual(y, box[1] + page_y * scale, delta=1.5)

    def PointedSky(self):
        tooltip = self.driver.find_element(By.ID, 'punto')
        self.assertTrue(tooltip.is_displayed())
        pointed = re.match(r'Altura (\S+) · acimut (\S+)',
                           tooltip.find_element(By.CLASS_NAME, 'cielo').text)
        return Number(pointed.group(1)), Number(pointed.group(2))

    def test_a_finger_and_the_keyboard_point_too(self):
        self.Open('2027-12-21T10:00', 390, 844)
        chart = self.data['cartas'][1]
        overlay = self.driver.find_elements(By.CSS_SELECTOR, 'svg.encima')[1]
        self.driver.execute_script('arguments[0].scrollIntoView({block: "center"})', overlay)
        box = self.driver.execute_script('return arguments[0].getBoundingClientRect().toJSON()', overlay)
        scale = box['width'] / chart['ancho']
        x, y = ToPage(chart, 40, 200)
        point = {'x': box['left'] + x * scale, 'y': box['top'] + y * scale}
        # A real touch of the browser's input, which the chart gets as a finger's pointer.
        self.driver.execute_script(
            "window.dedos = []; arguments[0].addEventListener('pointerdown', "
            "(e) => window.dedos.push(e.pointerType));", overlay)
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent',
                                    {'type': 'touchStart', 'touchPoints': [point]})
        self.driver.execute_cdp_cmd('Input.dispatchTouchEvent', {'type': 'touchEnd', 'touchPoints': []})
        self.assertEqual(self.driver.execute_script('return window.dedos'), ['touch'])
        altitude, azimuth = self.PointedSky()
        self.assertAlmostEqual(altitude, 40, delta=0.6)
        self.assertAlmostEqual(azimuth, 200, delta=0.6)
        # The chart in focus takes the arrows: a degree up, a degree along the bearings.
        figure = self.driver.find_elements(By.CSS_SELECTOR, 'figure.carta')[1]
        self.driver.execute_script('arguments[0].focus()', figure)
        altitude, azimuth = self.PointedSky()
        figure.send_keys(Keys.ARROW_UP)
        self.assertAlmostEqual(self.PointedSky()[0], altitude + 1, delta=0.011)
        figure.send_keys(Keys.ARROW_RIGHT, Keys.ARROW_RIGHT)
        self.assertAlmostEqual(self.PointedSky()[1], azimuth + 2, delta=0.011)
        figure.send_keys(Keys.ESCAPE)
        self.assertFalse(self.driver.find_element(By.ID, 'punto').is_displayed())

    def SkylineAt(self, bearing):
        """The skyline's altitude at a bearing: straight lines between its points, round past
        north."""
        points = self.skyline
        for (b0, a0), (b1, a1) in zip(points, points[1:] + [(points[0][0] + 360, points[0][1])]):
            for turn in (0, 360):
                if b0 <= bearing + turn <= b1:
                    return a0 + (bearing + turn - b0) / (b1 - b0) * (a1 - a0)
        raise AssertionError(bearing)

    def WindowState(self, altitude, azimuth):
        """What the sun at a position does on the window of FACADE, from the shadow angles'
        closed form, and how far (in degrees) it stands from changing that: None when it is too
        close to tell."""
        upper_edge = altitude + 16 / 60
        margins = [abs(upper_edge), abs(upper_edge - self.SkylineAt(azimuth))]
        if upper_edge <= 0:
            return 'sin sol: el sol bajo el horizonte', min(margins)
        if upper_edge <= self.SkylineAt(azimuth):
            return 'sin sol: el sol oculto tras el horizonte del lugar', min(margins)
        horizontal = (azimuth - 20 + 180) % 360 - 180
        margins.append(abs(abs(horizontal) - 90))
        if abs(horizontal) >= 90:
            return 'sin sol: el sol está detrás de la fachada', min(margins)
        vertical = math.degrees(math.atan(math.tan(math.radians(altitude)) /
                                          math.cos(math.radians(horizontal))))
        margins += [abs(vertical - 40), abs(-horizontal - 30), abs(horizontal - 15)]
        if vertical > 40:
            return 'a la sombra del alero', min(margins)
        if -horizontal > 30:
            return 'a la sombra de la aleta izquierda', min(margins)
        if horizontal > 15:
            return 'a la sombra de la aleta derecha', min(margins)
        return 'al sol', min(margins)

    def test_the_window_says_whether_the_sun_is_on_it(self):
        page = os.path.join(self.window, 'diagrama.html')
        seen = set()
        for date in ('2027-03-10', '2027-06-21', '2027-12-21'):
            for time in ('07:00', '09:30', '12:00', '13:15', '15:45', '18:30'):
                altitude, azimuth = self.ExpectedSun(date, time)
                state, margin = self.WindowState(altitude, azimuth)
                if margin < 0.3:
                    continue
                with self.subTest(date=date, time=time):
                    self.Open(date + 'T' + time, page=page)
                    self.assertEqual(self.Text('l-ventana'), state)
                    seen.add(state)
        self.assertGreaterEqual(len(seen), 4, seen)
        # Around the first and last sun on the window of fachada.csv, and the day's row as it is.
        def Clock(minutes):
            return '%02d:%02d' % (minutes // 60, minutes % 60)
        # The window sees the sun only from mid April to August, the winter's low sun.
        for date in ('2027-05-20', '2027-06-21', '2027-08-10'):
            row = self.window_rows[date]
            with self.subTest(date=date):
                self.Open(date + 'T12:00', page=page)
                self.assertEqual(self.Text('l-ventana-sol'),
                                 'de %s a %s' % (row['first_sun'], row['last_sun']))
                self.assertEqual(self.Text('l-ventana-horas'), row['sun_hours'].replace('.', ',') + ' h')
                self.assertEqual(self.Text('l-ventana-sombra'),
                                 row['shaded_hours'].replace('.', ',') + ' h')
                for moment, sign in ((row['first_sun'], 1), (row['last_sun'], -1)):
                    minutes = int(moment[:2]) * 60 + int(moment[3:])
                    self.Open(date + 'T' + Clock(minutes + 2 * sign), page=page)
                    self.assertEqual(self.Text('l-ventana'), 'al sol')
                    self.Open(date + 'T' + Clock(minutes - 2 * sign), page=page)
                    self.assertNotEqual(self.Text('l-ventana'), 'al sol')
        # A page without a façade says nothing of a window.
        self.Open('2027-06-21T12:00')
        self.assertFalse(self.driver.find_element(By.ID, 'l-ventana').is_displayed())

    def test_pointing_near_the_horizon_finds_the_minute(self):
        import ephem
        site = ephem.Observer()
        site.lat, site.lon, site.elevation = '-34.6', '-58.38', 0
        site.pressure, site.temp = 1010, 10
        sun = ephem.Sun()
        def SunAt(date, clock):
            """The sun at a minute of Buenos Aires's clock (UTC−3), as ephem sees it."""
            site.date = ephem.Date(date.replace('-', '/')) + (clock + 180) / 1440
            sun.compute(site)
            return math.degrees(sun.alt), math.degrees(sun.az)
        def Apart(a, b):
            return math.degrees(math.acos(min(1, max(-1,
                math.sin(math.radians(a[0])) * math.sin(math.radians(b[0])) +
                math.cos(math.radians(a[0])) * math.cos(math.radians(b[0])) *
                math.cos(math.radians(a[1] - b[1]))))))
        # At sunset the sun's centre crosses the lowest degree of the sky, where the refraction
        # bends its course away from the arc between two quarter hours: a point a few tenths of a
        # degree above it, at a minute between two quarter hours, is passed at that minute.
        for date, start in (('2027-06-21', 17 * 60), ('2027-12-21', 19 * 60)):
            clock = next(m for m in range(start, start + 240)
                         if m % 15 and SunAt(date, m)[0] < 0.6)
            altitude, azimuth = SunAt(date, clock)
            with self.subTest(date=date, clock=clock):
                self.Open(date + 'T00:00')
                chart = self.data['cartas'][1]
                # Through the DevTools protocol, which takes a fraction of a pixel: a whole pixel
                # of the chart is a good part of a degree.
                overlay = self.driver.find_elements(By.CSS_SELECTOR, 'svg.encima')[1]
                self.driver.execute_script('arguments[0].scrollIntoView({block: "center"})', overlay)
                box = self.driver.execute_script(
                    'return arguments[0].getBoundingClientRect().toJSON()', overlay)
                scale = box['width'] / chart['ancho']
                x, y = ToPage(chart, altitude + 0.25, azimuth)
                self.driver.execute_cdp_cmd('Input.dispatchMouseEvent', {
                    'type': 'mouseMoved', 'x': box['left'] + x * scale, 'y': box['top'] + y * scale})
                pointed = self.PointedSky()
                nearest = min(range(clock - 20, clock + 20), key=lambda m: Apart(SunAt(date, m), pointed))
                self.assertLess(Apart(SunAt(date, nearest), pointed), 0.45)
                tooltip = self.driver.find_element(By.ID, 'punto')
                stretches = [item.text for item in tooltip.find_elements(By.CSS_SELECTOR, '.tramos li')]
                def Holds(stretch):
                    times = [int(t[:2]) * 60 + int(t[3:]) for t in re.findall(r'\d\d:\d\d', stretch)]
                    return self.NamesDay(stretch, PageText(date)) and (
                        min(abs(t - nearest) for t in times) <= 2 or
                        (len(times) == 2 and min(times) <= nearest <= max(times)))
                self.assertTrue(any(Holds(stretch) for stretch in stretches), (nearest, stretches))

    @staticmethod
    def Within(date, days):
        """Whether date lies in the stretch "del 3 mar al 9 mar" whose two ends are days."""
        if len(days) != 2:
            return False
        def DayOfYear(text):
            day, month = text.split()
            return (MONTHS.index(month), int(day))
        year, month, day = (int(part) for part in date.split('-'))
        return DayOfYear(days[0]) <= (month - 1, day) <= DayOfYear(days[1])

    def test_pointing_at_a_curve_names_it(self):
        self.Open('2027-01-01T00:00')
        for chart_index, chart in enumerate(self.data['cartas']):
            day_curves = [c for c in chart['curvas'] if c['tipo'] == 'dia']
            hour_lines = [c for c in chart['curvas'] if c['tipo'] == 'reloj']
            for curve, expected in [(day_curves[3], 'Curva del día: ' + day_curves[3]['nombre']),
                                    (hour_lines[len(hour_lines) // 2], None)]:
                with self.subTest(chart=chart_index, curve=curve['nombre']):
                    point = self.PointFarFromOthers(curve, chart['curvas'])
                    tooltip = self.PointAt(chart_index, point)
                    name = tooltip.find_element(By.CLASS_NAME, 'curva').text
                    self.assertEqual(name, expected or 'Línea de las %s h del reloj' % curve['nombre'])
                    if curve['tipo'] == 'dia':
                        # The curve is the sun's path on the dates it names, which pass there.
                        stretches = [item.text for item in
                                     tooltip.find_elements(By.CSS_SELECTOR, '.tramos li')]
                        for date in curve['nombre'].split(' · '):
                            self.assertTrue(any(self.NamesDay(stretch, date) for stretch in stretches),
                                            (date, stretches))

    @staticmethod
    def NamesDay(stretch, date):
        """Whether a stretch of the read-out ("del 3 mar al 9 mar, ...", "3 mar, 10:12") holds the
        day "5 mar", or the day before or after it."""
        def Day(text):
            day, month = text.split()
            return (MONTHS.index(month), int(day))
        days = [Day(text) for text in re.findall(r'\d+ \w{3}', stretch)]
        month, day = Day(date)
        near = {(month, day - 1), (month, day), (month, day + 1)}
        first, last = days[0], days[-1]
        return any(first <= d <= last for d in near)

    @staticmethod
    def Points(curve):
        for piece in curve['trozos']:
            values = struct.unpack('<%dh' % (len(base64.b64decode(piece)) // 2), base64.b64decode(piece))
            yield from ((values[i] / 10, values[i + 1] / 10) for i in range(0, len(values), 2))

    def PointFarFromOthers(self, curve, curves):
        """The point of curve that lies farthest from every other curve's points."""
        others = [p for other in curves if other is not curve for p in self.Points(other)]
        return max(self.Points(curve), key=lambda p: min(math.dist(p, q) for q in others))

    def Marker(self, chart_index):
        """The centre of the sun's disc in a screenshot of a chart, in pixels of the chart."""
        figure = self.driver.find_elements(By.CSS_SELECTOR, 'figure.carta')[chart_index]
        self.driver.execute_script('arguments[0].scrollIntoView({block: "center"})', figure)
        pixels = DecodePng(figure.screenshot_as_png)
        sun = [(x, y) for y, row in enumerate(pixels) for x, (r, g, b) in enumerate(row)
               if abs(r - 245) < 40 and abs(g - 163) < 40 and b < 60]
        self.assertGreater(len(sun), 20)
        return (sum(x for x, _ in sun) / len(sun), sum(y for _, y in sun) / len(sun)), pixels

    def test_the_marker_stands_where_the_projection_puts_it(self):
        screenshots = os.environ.get('KORUMBA_SCREENSHOTS')
        date, time = '2027-12-21', '10:00'
        altitude, azimuth = self.ExpectedSun(date, time)
        for width, height in ((390, 844), (1280, 900)):
            self.Open(date + 'T' + time, width, height)
            for chart_index, chart in enumerate(self.data['cartas']):
                with self.subTest(width=width, chart=chart_index):
                    (x, y), pixels = self.Marker(chart_index)
                    overlay = self.driver.find_elements(By.CSS_SELECTOR, 'svg.encima')[chart_index]
                    box = self.driver.execute_script(
                        'const o = arguments[0].getBoundingClientRect(), '
                        'f = arguments[0].parentNode.getBoundingClientRect(); '
                        'return [o.left - f.left, o.top - f.top, o.width];', overlay)
                    scale = box[2] / chart['ancho']
                    page_x, page_y = ToPage(chart, altitude, azimuth)
                    self.assertAlmostEqual(x, box[0] + page_x * scale, delta=1.5)
                    self.assertAlmostEqual(y, box[1] + page_y * scale, delta=1.5)
                    if screenshots:
                        with open(os.path.join(screenshots, 'carta-%d-%d.png' % (chart_index, width)), 'wb') as f:
                            f.write(self.driver.find_elements(By.CSS_SELECTOR, 'figure.carta')[chart_index].screenshot_as_png)

    def test_the_marker_lies_on_the_drawn_day_curve_of_its_date(self):
        # At the solar noon of a curve's date the sun stands on that day curve, as the program
        # drew it: the marker's centre on its ink, found with the marker taken away.
        date = '2027-06-21'
        noon = self.almanac[date]['solar_noon']
        self.Open(date + 'T' + noon)
        for chart_index in (0, 1):
            with self.subTest(chart=chart_index):
                (x, y), _ = self.Marker(chart_index)
                self.driver.execute_script(
                    "document.querySelectorAll('svg.encima').forEach(e => e.style.visibility = 'hidden')")
                figure = self.driver.find_elements(By.CSS_SELECTOR, 'figure.carta')[chart_index]
                pixels = DecodePng(figure.screenshot_as_png)
                self.driver.execute_script(
                    "document.querySelectorAll('svg.encima').forEach(e => e.style.visibility = '')")
                ink = [math.dist((x, y), (px, py))
                       for py in range(int(y) - 6, int(y) + 7) for px in range(int(x) - 6, int(x) + 7)
                       if sum(pixels[py][px]) < 450]
                self.assertTrue(ink and min(ink) <= 2.5, (x, y))

    def test_dark_and_light_print_and_shapes_without_colour(self):
        self.Open('2027-12-21T07:00')
        self.assertEqual(self.Text('l-estado'), 'oculto tras el horizonte del lugar')
        shown = self.driver.execute_script('''
            const sol = document.querySelector('.sol');
            return [getComputedStyle(sol.querySelector('g.visible')).display,
                    getComputedStyle(sol.querySelector('g.oculto')).display];''')
        self.assertEqual(shown, ['none', 'inline'])
        self.Open('2027-12-21T12:00')
        self.assertEqual(self.Text('l-estado'), 'al sol')
        background = "return getComputedStyle(document.body).backgroundColor"
        filter_ = "return getComputedStyle(document.querySelector('svg.dibujo')).filter"
        for scheme, colour, inverted in (('light', 'rgb(255, 255, 255)', False),
                                        ('dark', 'rgb(21, 23, 26)', True)):
            with self.subTest(scheme=scheme):
                self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {
                    'features': [{'name': 'prefers-color-scheme', 'value': scheme}]})
                self.assertEqual(self.driver.execute_script(background), colour)
                self.assertEqual('invert' in self.driver.execute_script(filter_), inverted)
                # The marker stays over the drawing in either theme.
                self.Marker(0)
        self.driver.execute_cdp_cmd('Emulation.setEmulatedMedia', {'media': '', 'features': []})
        # Printed, the moment's read-out and each chart on a sheet of its own, without controls.
        pdf = base64.b64decode(self.driver.execute_cdp_cmd(
            'Page.printToPDF', {'preferCSSPageSize': True})['data'])
        pdf_file = os.path.join(self.work, 'impresa.pdf')
        with open(pdf_file, 'wb') as f:
            f.write(pdf)
        info = subprocess.run(['pdfinfo', pdf_file], capture_output=True, text=True, check=True)
        self.assertRegex(info.stdout, r'Pages: +2\n')
        text = subprocess.run(['pdftotext', '-layout', pdf_file, '-'], capture_output=True,
                              text=True, check=True).stdout.split('\f')
        self.assertIn('Altura del sol', text[0])
        self.assertIn('Carta polar', text[0])
        self.assertIn('Carta rectangular', text[1])
        self.assertNotIn('Fecha', text[0].split('Altura del sol')[0])


def main():
    if len(sys.argv) != 3:
        print('uso: html_page_test.py KORUMBA CARPETA_DE_FUENTES', file=sys.stderr)
        return 2
    missing = [name for name, there in (('python3-selenium', webdriver is not None),
                                        ('chromium', shutil.which('chromium')),
                                        ('chromium-driver', os.access(CHROMEDRIVER, os.X_OK)))
               if not there]
    if missing:
        print('SKIPPED: sin navegador para probar la página (falta %s)' % ', '.join(missing))
        return SKIPPED
    HtmlPageTest.program, HtmlPageTest.source = sys.argv[1], sys.argv[2]
    result = unittest.main(argv=[sys.argv[0], '-v'], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == '__main__':
    sys.exit(main())
