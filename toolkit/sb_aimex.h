// Options of the automatic import and export of cases through files:
// section "CV2_AUTO_IMP_EXP" of the main INI (taken over once from the
// database client's INI, which installations of database kind 30 and 31
// keep using). Constructing reads them; the setters change only the object
// until saveAIMPOptions. Paths are always held absolute.
#pragma once

#include <cstdint>

#include "platform/tools/tl_string.h"

class CV2_AIMPOptions {
 public:
  CV2_AIMPOptions();
  virtual ~CV2_AIMPOptions();

  // RC_OK when all four target keys were found, else RC_FAIL.
  std::int16_t LoadAIMPOptions();
  // RC_OK, or RC_FAIL when a key could not be written (the others are written still).
  std::int16_t saveAIMPOptions();
  void InitAIMPOptions();

  void setImpFile(const String& path);
  void setExpPathFI(const String& path);
  void setExpPathUQ(const String& path);
  void setExpPathAU(const String& path);
  String getImpFile() const { return m_impFile; }
  String getExpPathFI() const { return m_expFI; }
  String getExpPathUQ() const { return m_expUQ; }
  String getExpPathAU() const { return m_expAU; }
  static String getDefaultImpFile();
  static String getDefaultExpPathFI();
  static String getDefaultExpPathUQ();
  static String getDefaultExpPathAU();

  std::uint16_t getImpInterval() const { return m_impInterval; }
  std::uint16_t getImpIntervalS() const { return m_impIntervalS; }
  std::uint16_t getDupRefAction() const { return m_dupRefAction; }
  std::uint8_t getImpActive() const { return m_impActive; }
  std::uint8_t getExpActiveFI() const { return m_expActiveFI; }
  std::uint8_t getExpActiveUQ() const { return m_expActiveUQ; }
  std::uint8_t getExpActiveAU() const { return m_expActiveAU; }
  std::uint8_t getExpWProtFI() const { return m_wprotFI; }
  std::uint8_t getExpWProtUQ() const { return m_wprotUQ; }
  std::uint8_t getExpWProtAU() const { return m_wprotAU; }
  void setImpInterval(std::uint16_t interval, std::uint16_t intervalS);
  const String& GetIniFile() const { return m_iniFile; }

 private:
  std::int16_t nRC = 3;
  std::uint8_t m_impActive = 0;
  std::uint8_t m_expActiveFI = 0;
  std::uint8_t m_expActiveUQ = 0;
  std::uint8_t m_expActiveAU = 0;
  std::uint8_t m_wprotFI = 1;
  std::uint8_t m_wprotUQ = 1;
  std::uint8_t m_wprotAU = 1;
  String m_impFile;
  String m_expFI;
  String m_expUQ;
  String m_expAU;
  std::uint16_t m_impInterval = 1;
  std::uint16_t m_impIntervalS = 0;
  std::uint16_t m_dupRefAction = 0;
  String m_iniFile;
};
