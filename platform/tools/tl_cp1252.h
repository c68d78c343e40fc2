// Windows-1252, the code page of every program text, and its conversion to
// and from UTF-8 (files, the GUI, network texts) and single Unicode
// characters. The five bytes that Windows-1252 leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 controls of the same number, as Windows
// does, so that every byte text survives a round trip through UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The Unicode character of a Windows-1252 byte.
char32_t cp1252_ToUnicode(char c);
// The Windows-1252 byte of a Unicode character; false when it has none.
bool cp1252_FromUnicode(char32_t u, char* c);

// The one UTF-8 decoder: the sequence at text[i] into *u; its length, 0 when
// it is invalid (cut short, a stray continuation byte, an overlong form, a
// surrogate or a value beyond U+10FFFF).
std::size_t tl_DecodeUtf8(std::string_view text, std::size_t i, char32_t* u);

// UTF-8 of a Windows-1252 text.
std::string cp1252_ToUtf8(std::string_view text);
// A Windows-1252 text in the encoding of the user's locale (LC_ALL,
// LC_CTYPE, LANG), for a terminal or a log that a person reads: unchanged
// for a Windows-1252 locale, else UTF-8 (also for the plain C locale, whose
// terminals are UTF-8 nowadays).
std::string cp1252_ToTerminal(std::string_view text);
// Windows-1252 of a UTF-8 text. Returns false when the text is no valid UTF-8
// or holds a character outside Windows-1252: *out then holds the text up to
// that character and *badOffset (when given) its byte offset in utf8.
bool cp1252_FromUtf8(std::string_view utf8, std::string* out, std::size_t* badOffset = nullptr);
// Windows-1252 of a UTF-8 text for showing it (messages of other programs):
// each character outside Windows-1252 and each byte of an invalid sequence
// becomes '?'.
std::string cp1252_FromUtf8Shown(std::string_view utf8);

// Case of one Windows-1252 letter: a-z, the accented letters and the
// letters with caron; the sharp s and every other byte stay unchanged.
char cp1252_ToUpper(char c);
char cp1252_ToLower(char c);
