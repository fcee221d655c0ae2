#include "platform/common/Text.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>

namespace plat {
namespace {

// One converter per direction and thread: iconv descriptors keep state and
// are not safe to share between threads.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != iconv_t(-1)) iconv_close(cd_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Converts `in`; on a sequence that does not convert, appends `replacement`
  // (when not null) and skips `skip` bytes, or fails when it is null.
  bool Run(std::string_view in, std::string& out, const char* replacement, size_t skip) {
    out.clear();
    if (cd_ == iconv_t(-1)) return false;
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
      char* dst = buf;
      size_t dstLeft = sizeof buf;
      size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
      out.append(buf, size_t(dst - buf));
      if (r != size_t(-1)) continue;
      if (errno == E2BIG) continue;
      if (!replacement) return false;
      out.append(replacement);
      size_t n = errno == EINVAL ? srcLeft : std::min(skip, srcLeft);
      src += n;
      srcLeft -= n;
      iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    }
    char* dst = buf;
    size_t dstLeft = sizeof buf;
    iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
    out.append(buf, size_t(dst - buf));
    return true;
  }

 private:
  iconv_t cd_;
};

Converter& FromCp932() {
  thread_local Converter c("UTF-8", "CP932");
  return c;
}

Converter& ToCp932() {
  thread_local Converter c("CP932", "UTF-8");
  return c;
}

// Length of the UTF-8 sequence that starts with `b` (1 for a stray byte).
size_t Utf8Length(uint8_t b) {
  if (b >= 0xF0 && b < 0xF8) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

}  // namespace

bool IsLead932(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

bool TryCp932ToUtf8(std::string_view in, std::string& out) { return FromCp932().Run(in, out, nullptr, 0); }

bool TryUtf8ToCp932(std::string_view in, std::string& out) { return ToCp932().Run(in, out, nullptr, 0); }

std::string Cp932ToUtf8(std::string_view in) {
  std::string out;
  // A bad lead byte swallows one byte only, so the next character survives.
  FromCp932().Run(in, out, "?", 1);
  return out;
}

std::string Utf8ToCp932(std::string_view in) {
  std::string out;
  if (TryUtf8ToCp932(in, out)) return out;
  out.clear();
  std::string piece;
  size_t i = 0;
  while (i < in.size()) {
    size_t n = std::min(Utf8Length(uint8_t(in[i])), in.size() - i);
    if (ToCp932().Run(in.substr(i, n), piece, nullptr, 0)) out += piece;
    i += n;
  }
  return out;
}

}  // namespace plat
