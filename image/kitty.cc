#include "image/kitty.h"

#include <string_view>

#include "image/base64.h"
#include "image/png_image.h"

namespace korumba {
namespace {

// One command: its keys, then its payload after a ';' if it has one.
void AppendCommand(std::string_view keys, std::string_view payload, std::string& out) {
  out += "\x1b_G";
  out += keys;
  if (!payload.empty()) out += ';';
  out += payload;
  out += "\x1b\\";
}

}  // namespace

std::string KittyShowImage(const OneBitImage& image, int id, CellSize cells) {
  const std::string data = EncodeBase64(EncodePng(image));
  const std::string first = "a=T,f=100,i=" + std::to_string(id) +
                            ",q=2,c=" + std::to_string(cells.columns) +
                            ",r=" + std::to_string(cells.rows) + ",C=1";
  std::string out;
  out.reserve(data.size() + (data.size() / kittyChunkSize + 1) * 16 + first.size());
  for (size_t at = 0; at < data.size(); at += kittyChunkSize) {
    const bool last = at + kittyChunkSize >= data.size();
    // Only the first command says what the image is; kitty wants q on every one, or it answers
    // the last.
    const std::string keys = (at == 0 ? first : "q=2") + (last ? ",m=0" : ",m=1");
    AppendCommand(keys, std::string_view(data).substr(at, kittyChunkSize), out);
  }
  return out;
}

std::string KittyDeleteImage(int id) {
  std::string out;
  AppendCommand("a=d,d=I,i=" + std::to_string(id) + ",q=2", "", out);
  return out;
}

}  // namespace korumba
