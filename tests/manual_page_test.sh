#!/usr/bin/env bash
# The manual page: installed with the program, rendered by man without a single warning, and
# naming every option and environment variable that --help shows.
# Arguments: the page in the sources, the build folder, the built program.
set -euo pipefail
page=$1
build=$2
program=$3
export LC_ALL=C.UTF-8 MANWIDTH=80

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
status=0
for installed in bin/korumba share/man/man1/korumba.1; do
  if [ ! -f "$prefix/$installed" ]; then
    echo "cmake --install did not write $installed" >&2
    status=1
  fi
done
cmp "$page" "$prefix/share/man/man1/korumba.1"

# man (through groff, with every warning on) and groff alone, as a packager would check it.
rendered=$(man --warnings=w -M "$prefix/share/man" korumba 2>"$prefix/man.err")
man --warnings=w -l "$page" >/dev/null 2>>"$prefix/man.err"
groff -ww -k -man -z "$page" 2>>"$prefix/man.err"
if [ -s "$prefix/man.err" ]; then
  echo "warnings while rendering $page:" >&2
  cat "$prefix/man.err" >&2
  status=1
fi

# English hyphenation patterns would break Spanish words in the wrong places: no word is broken.
if grep -q $'\u2010' <<<"$rendered"; then
  echo "the rendered page breaks words at line ends:" >&2
  grep $'\u2010' <<<"$rendered" >&2
  status=1
fi

# Every option of --help (--latitude, -h, ...) and every variable (KORUMBA_GRAPHICS), as a word
# of the rendered page.
help=$("$program" --help)
names=$(grep -oE '(^|[][ ,|(])(--?[A-Za-z][A-Za-z0-9-]*|[A-Z]+_[A-Z_]+)' <<<"$help" |
        sed -E 's/^[][ ,|(]//' | sort -u)
[ -n "$names" ] || { echo "no option found in --help" >&2; exit 1; }
for name in $names; do
  if ! grep -qE -- "(^|[^A-Za-z0-9_-])${name}([^A-Za-z0-9_-]|$)" <<<"$rendered"; then
    echo "the manual page does not name $name, which --help shows" >&2
    status=1
  fi
done
exit $status
