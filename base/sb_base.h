// Small settings of the installation read from the main INI file.
#pragma once

#include <cstdint>
#include <string>

// Reads [CVII-INFO] DB (the database kind) and IN (its companion value) of
// the main INI file; an output changes only when its key was found. True when
// both were found.
bool sb_ReadCviiInfo(std::uint8_t* kind, std::int16_t* value);

// Environment variable that holds the HTTP proxy password.
constexpr const char* SB_PROXY_PWD_ENV = "KX_HTTP_PROXY_PWD";

// Builds the HTTP proxy address from [HTTPPROXY] Host, Port and User of the
// main INI file into cv2_sProxy: "http://" ("https://" with the secure flag),
// "user[:password]@" when a user is set, the host, ":port" when set, "/".
// The password comes from SB_PROXY_PWD_ENV, else from the scrambled key
// "PwdScrambled" (sb_Scramble), else from the clear key "Pwd" of older
// installations. User and password are percent-encoded; the address is never
// traced. Without a host the address keeps its earlier value. Returns it.
std::string sb_GetHttpProxy(bool secure);
