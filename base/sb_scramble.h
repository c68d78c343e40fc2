// Scrambled texts, time-stamped texts and the file checksum.
//
// Scrambling is not a cipher: the text (with its terminator, zero-padded to a
// multiple of 8 bytes) is combined by exclusive-or with an 8-byte key and
// written as letter pairs "A".."P". It only keeps texts free of special
// characters on command lines, in INI files and in columns. Every program that
// exchanges such texts must use the same key: the default below, or the value
// of SB_SCRAMBLE_KEY_ENTRY in section SB_SCRAMBLE_KEY_SECTION of the main INI
// file, which the start-up hands to sb_SetScrambleKey.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

constexpr const char* SB_SCRAMBLE_KEY_DEFAULT = "6BA31F5CE80794D2";
constexpr const char* SB_SCRAMBLE_KEY_SECTION = "TBCV2";
constexpr const char* SB_SCRAMBLE_KEY_ENTRY = "ScrambleKey";

// Sets the scramble key from 16 hexadecimal digits (8 bytes, first byte
// first). RC_FAIL for any other text (the key stays); RC_PARAM for null.
RC sb_SetScrambleKey(const char* hexKey);

// Letter pairs: each byte becomes "A" + its high four bits, "A" + its low four
// bits. Decoding takes the text's length / 2 pairs (an odd last letter is
// ignored); letters outside "A".."P" give arbitrary bytes.
void sb_LetterPairEncode(const unsigned char* bytes, std::size_t count, std::string& text);
void sb_LetterPairDecode(const std::string& text, std::vector<unsigned char>& bytes);

// Mode non-zero scrambles the text, mode 0 unscrambles it (the result ends at
// the first zero byte).
void sb_Scramble(std::string& text, std::int16_t mode);

// Replaces the text by "%08x" of the tick count followed by the text,
// scrambled.
void sb_ScrambleStamped(std::string& text);

// Unscrambles a time-stamped text and removes the stamp (a text shorter than
// the stamp becomes empty). With noAgeCheck 0 the text becomes empty when it
// is older than maxAge milliseconds or its stamp is no hexadecimal number.
void sb_Unscramble(std::string& text, std::int16_t noAgeCheck, std::uint32_t maxAge);

// The age rule of sb_Unscramble: true when now - stamp, in unsigned 32-bit
// arithmetic (so across the wrap of the tick count), exceeds maxAge, or when
// the stamp is not eight hexadecimal digits.
bool sb_StampExpired(const std::string& stamp, std::uint32_t now, std::uint32_t maxAge);

// Milliseconds since the system started, as an unsigned 32-bit count that
// wraps; the same clock in every process of the machine.
std::uint32_t sb_TickCount();

// CRC-32 (ISO 3309 / IEEE 802.3) of the file as "%X"; "0" when the file
// cannot be opened or a writer holds it locked.
std::string IN_CRCFile(const std::string& fileName);
