// The general form printer: prints the data of one case into a stored form
// layout of the query 4977/57: the case's vehicle, its two contract parties
// and price (the contract layouts), and the case's pictures.
//
// The printer reads the case tree it is given and never writes it.
#pragma once

#include <cstdint>

#include "print/c_kx_listlabel.h"

struct t_NdKVRRKAKT;

class c_KXFORM01 : public c_KX_ListLabel {
 public:
  // The printer of one case: print-product name (the title of the print
  // job), the printer chosen by the caller (or none) and the case's tree.
  c_KXFORM01(Window* parent, const String& product, Printer* printer, const t_NdKVRRKAKT* tree);

  // Defines the picture variables 4475/1 to 4475/9 for the case: each the
  // path of the exported picture of that name, or the default picture
  // "BILDER\FZ-KBILD.BMP". All nine are defined; true when every definition
  // succeeded.
  bool DefinePictures(const String& caseNumber);
  // One picture variable (list, item); the definition's result.
  bool DefinePicture(std::uint16_t list, std::uint16_t item, const String& caseNumber);

  // The contract's boolean variable 4475/288 (the contract option) is the
  // opposite of the flag; the constructor sets the flag.
  void SetOhneVertragsoption(bool on) { m_bOhneVertragsoption = on; }
  bool IsOhneVertragsoption() const { return m_bOhneVertragsoption; }

  // Prints the layout: in the preview, to the PDF file the printer names
  // (a PDF printer), or on the printer. False without a case or when the
  // print failed; a layout missing from the store is reported by the print
  // layer.
  bool Drucke(const String& layout, bool preview, std::int32_t copies);

  std::int32_t GetVarSet() override;
  std::int32_t GetFieldSet(const String&) override { return 1; }
  std::uint16_t ProjectHook(String) override { return 0; }

 protected:
  c_KXFORM01(Window* parent, std::int32_t projectType);

 private:
  String m_sProdukt;
  Printer* m_pDrucker = nullptr;
  const t_NdKVRRKAKT* m_pTree = nullptr;
  bool m_bOhneVertragsoption = true;
};
