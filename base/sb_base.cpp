#include "base/sb_base.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "base/cv2_globals.h"
#include "base/in_ini.h"
#include "base/sb_scramble.h"

namespace {

// Percent-encodes everything but the unreserved characters, so that a user
// or password with ':', '@' or '/' cannot change where the address points.
std::string EncodeUserInfo(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// The proxy password: the environment variable first, then the scrambled
// key, then the clear key that older installations wrote (still read so that
// they keep working; the scrambled key should replace it).
std::string ProxyPassword(const char* ini) {
  if (const char* env = std::getenv(SB_PROXY_PWD_ENV); env != nullptr && *env != '\0') return env;
  std::string password;
  if (IN_GetPrivateProfileString("HTTPPROXY", "PwdScrambled", password, ini) != 0) {
    sb_Scramble(password, 0);
    return password;
  }
  IN_GetPrivateProfileString("HTTPPROXY", "Pwd", password, ini);
  return password;
}

}  // namespace

bool sb_ReadCviiInfo(std::uint8_t* kind, std::int16_t* value) {
  const char* ini = cv2_sIniFile.GetStr();
  std::string text;
  const bool haveKind = IN_GetPrivateProfileString("CVII-INFO", "DB", text, ini) != 0;
  if (haveKind && kind != nullptr) *kind = static_cast<std::uint8_t>(std::atoi(text.c_str()));
  text.clear();
  const bool haveValue = IN_GetPrivateProfileString("CVII-INFO", "IN", text, ini) != 0;
  if (haveValue && value != nullptr) *value = static_cast<std::int16_t>(std::atoi(text.c_str()));
  return haveKind && haveValue;
}

std::string sb_GetHttpProxy(bool secure) {
  const char* ini = cv2_sIniFile.GetStr();
  std::string host, port, user, password;
  IN_GetPrivateProfileString("HTTPPROXY", "Host", host, ini);
  IN_GetPrivateProfileString("HTTPPROXY", "Port", port, ini);
  IN_GetPrivateProfileString("HTTPPROXY", "User", user, ini);
  password = ProxyPassword(ini);
  if (!host.empty()) {
    std::string proxy = secure ? "https://" : "http://";
    if (!user.empty()) {
      proxy += EncodeUserInfo(user);
      if (!password.empty()) proxy += ":" + EncodeUserInfo(password);
      proxy += "@";
    }
    proxy += host;
    if (!port.empty()) proxy += ":" + port;
    proxy += "/";
    cv2_sProxy = proxy;
  }
  return cv2_sProxy.Std();
}
