// Small settings of the installation read from the main INI file.
#pragma once

#include <cstdint>
#include <string>

// Reads [CVII-INFO] DB (the database kind) and IN (its companion value) of
// the main INI file; an output changes only when its key was found. True when
// both were found.
bool sb_ReadCviiInfo(std::uint8_t* kind, std::int16_t* value);

// Builds the HTTP proxy address from [HTTPPROXY] Host, Port, User and Pwd of
// the main INI file into cv2_sProxy: "http://" ("https://" with the secure
// flag), "user[:password]@" when a user is set, the host, ":port" when set,
// "/". User and password are percent-encoded. Without a host the address
// keeps its earlier value. Returns the address.
std::string sb_GetHttpProxy(bool secure);
