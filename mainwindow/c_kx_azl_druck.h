// The case list printed the way the list shows it, through the report
// engine: one table row per case, one table column per visible list column
// (in their order and with their widths, at most 30), the column titles as
// the table's header on every page, and a closing line with the number of
// cases.
//
// The project is written by the print itself (our own layout format): the
// column set changes with the user's layout, so no stored layout could fit
// every arrangement. Cell texts reach the engine only as field values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"
#include "mainwindow/azl_row.h"
#include "mainwindow/kxhpt_spalten.h"

class Window;

class c_KX_Azl_Druck {
 public:
  static constexpr std::size_t kMaxSpalten = 30;

  c_KX_Azl_Druck(Window* parent, std::string title, const std::vector<c_KXHPT_LbAzSpaltenInit::t_Spalte>& spalten,
                 const std::vector<Ut_AzlZeile>& rows);
  ~c_KX_Azl_Druck();
  c_KX_Azl_Druck(const c_KX_Azl_Druck&) = delete;
  c_KX_Azl_Druck& operator=(const c_KX_Azl_Druck&) = delete;

  // The project text of the print.
  std::string Projekt() const;
  // Lays the pages out and shows them in the preview (`preview`) or prints
  // `copies` copies on the default printer. RC_OK, or RC_FAIL with a message.
  RC PrintListe(bool preview, std::int32_t copies);
  // Lays the pages out and writes them as a PDF file. RC_OK, or RC_FAIL
  // (the reason in a message).
  RC AlsPdf(const std::string& path);

 private:
  RC LayOut(std::int32_t destination);
  RC Fail(const std::string& what);

  Window* m_parent;
  std::string m_title;
  std::vector<c_KXHPT_LbAzSpaltenInit::t_Spalte> m_spalten;
  const std::vector<Ut_AzlZeile>& m_rows;
  std::int32_t m_job = -1;
  std::string m_projectFile;
};
