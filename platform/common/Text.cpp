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
  // (when not null) and skips it, or fails when it is null. With pairs, the
  // sequence is a code page 932 character: a lead byte with the byte after
  // it, else one byte.
  bool Run(std::string_view in, std::string& out, const char* replacement, bool pairs) {
    // ASCII reads the same in both encodings.
    if (std::all_of(in.begin(), in.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      out.assign(in);
      return true;
    }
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
      const size_t skip = pairs && IsLead932(static_cast<uint8_t>(*src)) ? 2 : 1;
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

bool TryCp932ToUtf8(std::string_view in, std::string& out) { return FromCp932().Run(in, out, nullptr, false); }

bool TryUtf8ToCp932(std::string_view in, std::string& out) { return ToCp932().Run(in, out, nullptr, false); }

std::string Cp932ToUtf8(std::string_view in) {
  std::string out;
  // The data base reads a lead byte with whatever byte follows it as one
  // character (a peer's name may hold such a pair), so a pair that does not
  // convert shows as one replacement character; another byte that does not
  // convert shows as one too.
  FromCp932().Run(in, out, "\xEF\xBF\xBD", true);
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
    if (ToCp932().Run(in.substr(i, n), piece, nullptr, false)) out += piece;
    i += n;
  }
  return out;
}

}  // namespace plat
