// Text encoders: Windows-1252 <-> UTF-8, Base64, URL percent-encoding and
// XML character entities.
//
// Byte buffers handed out here come from the C heap through the memory trace
// (ut_AddMallocBlock) and belong to the caller, who frees them with
// ut_RemoveMallocBlock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/ut_textholder.h"

// Converts a Windows-1252 text (inLen bytes; 0 or less: up to its terminator)
// to UTF-8 in out (outSize bytes). A character that does not fit into the room
// left is skipped; a terminating zero is written when room is left and is not
// counted. Returns the number of bytes written.
std::int32_t ut_AnsiToUtf8(char* out, const char* ansi, std::int32_t outSize, std::int32_t inLen);

// Converts a zero-terminated UTF-8 text to Windows-1252 in out (outSize
// bytes, always terminated). Decoding stops at the end of the text, at an
// invalid or truncated sequence, or when the input consumed reaches outSize;
// at most outSize - 1 characters are kept. A character that Windows-1252 lacks
// becomes "?". Returns the length of the text written.
std::int32_t ut_Utf8ToAnsi(char* out, const char* utf8, std::int32_t outSize);

// Writes one character (a Unicode scalar value: 0 to U+10FFFF without the
// surrogates, 1 to 4 bytes) at *pos and advances it. Returns the bytes
// written: 0 when the value is no scalar value or does not fit into room.
std::int32_t ut_Utf8PutChar(char** pos, std::int32_t value, std::int32_t room);

// Reads one character at *pos and advances behind it. False, with *pos
// unchanged, for a byte that starts no sequence, a sequence cut short, an
// overlong form, a surrogate or a value past U+10FFFF.
bool ut_Utf8GetChar(std::int32_t* value, const char** pos);

// Base64 (standard alphabet, "=" padding) of inLen bytes; with lineBreaks a
// CR LF follows every 76 characters except the last line. *out gets the
// zero-terminated text, *outLen its length with the breaks. False (length 0,
// no buffer) when memory runs out.
bool ut_Base64Encode(std::size_t inLen, std::size_t* outLen, const unsigned char* in, char** out,
                     bool lineBreaks);

// Decodes inLen characters of Base64, skipping CR and LF. A character outside
// the alphabet reads as the value 128 and is not rejected; a padded group ends
// the decoding. False (buffer freed, length 0) for a group of 1 to 3
// characters. The buffer is zero-filled behind the *outLen bytes.
bool ut_Base64Decode(std::size_t inLen, std::size_t* outLen, const char* in, unsigned char** out);

// Percent-encodes every byte that ut_UrlMustEscape names ("%" and two
// upper-case hexadecimal digits). A null text gives an empty text.
ut_TextHolder ut_UrlEncode(const char* text);
// Bytes 32 and below, above 122, and the characters "<>%\^[]`+$,@:;/!#?=&.
bool ut_UrlMustEscape(char c);
// The value's digits in base 2 to 36, at least two, upper case; another base
// is a parameter error and gives an empty text.
std::string ut_HexByte(unsigned char value, int base);

// Writes every control byte but line feed, 127, every byte of 0x80 or more and
// the five XML characters as "&#<decimal>;"; a zero byte becomes a blank.
// *out must be null on entry; it gets a zero-filled buffer of len + 8 bytes
// per escaped byte, and that size is returned (0 for bad arguments); the
// buffer has one byte more, so that the text is always terminated.
std::size_t ut_XmlEncode(char** out, const char* text, std::size_t len);

// Copies len bytes of text, replacing each "&...;" by ut_XmlEntityChar; *out
// must be null on entry and gets a zero-terminated buffer. Returns the number
// of characters written.
std::size_t ut_XmlDecode(char** out, const char* text, std::size_t len);

// The character of the entity at text (which starts with "&"): a numeric
// reference "&#65;" / "&#x41;" up to 255, one of the five XML entities, or an
// HTML Latin-1 name of at most six characters with "&" and ";" (&auml;).
// Anything else gives "&".
char ut_XmlEntityChar(const char* text);
// True for the five characters that XML escapes: " & ' < >.
bool ut_XmlMustEscape(char c);
