// PDF and archive export of printouts and cases: the products of a print run
// (the documents printed as PDF files, each case in the exchange format) are
// collected in a working folder and then mailed through the mail sender,
// stored as one archive file, or handed to the support sender.
//
// What always holds:
// - The working folder and the folder of a response file are made by
//   mkdtemp (mode 0700) and removed after the send; nothing is pasted into a
//   command line, and no password or configuration path is written into a
//   file another program reads. Every value line of a response file is cut
//   at its first control character, so that a value cannot add a line.
// - A case handed in as a tree stays locked by the caller's ticket through
//   its exchange export: the export needs no unlock.
// - Every failed hand-off is reported (message box) and returned with its
//   result; nothing that failed is answered with RC_OK.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ut_rc.h"

struct t_NdKVRRKAKT;

// The sender of the support route: gets the response file and returns when
// the products were handed over.
struct t_VersandSeams {
  RC (*supportSender)(const std::string& responseFile) = nullptr;
};
void Versand_SetSeams(const t_VersandSeams& seams);

class c_KXEVDP01 {
 public:
  // Check boxes of the dialog: documents, pictures of the used-vehicle part,
  // repair calculation, pictures of the repair part, exchange archive of each
  // case, everything into one archive file.
  enum : int { CB_DOKUMENTE = 32, CB_BILDER_UQ = 33, CB_KALKULATION = 34, CB_BILDER_FI = 35, CB_QEF = 36,
               CB_IN_DATEI = 37 };

  c_KXEVDP01();
  ~c_KXEVDP01();
  c_KXEVDP01(const c_KXEVDP01&) = delete;
  c_KXEVDP01& operator=(const c_KXEVDP01&) = delete;

  void SetOption(int box, bool on);
  bool IsOption(int box) const;
  // Confirms with or without the extended exchange-file export's target.
  void SetErweitert(bool on) { m_bErweitert = on; }
  // The archive file that option 37 writes.
  void SetZielDatei(const std::string& path) { m_sZielDatei = path; }

  // The working folder, made on first use; empty when it cannot be made.
  std::string GetTempDir();

  // The case in the exchange format into the working folder, packed as an
  // archive named after the case number. The caller's lock stays.
  RC QefExport(const t_NdKVRRKAKT* tree);
  // The cases of the list, one archive each, into the working folder.
  RC QefExport(const std::vector<std::string>& cases);
  // The mail route: the case (or none) and the case numbers of the run.
  RC QefExport_EmailOderDatei(const t_NdKVRRKAKT* tree, const std::vector<std::string>& cases);
  // The support route.
  RC QefExport_Support(const std::vector<std::string>& cases);

  // Whether the products go as one archive: on the extended route, with
  // more PDF files than the limit, or when an exchange archive is among them.
  static bool ArchivNoetig(std::size_t pdfs, std::size_t maxPdf, bool zipPresent, bool extended);
  // The lines of the mail sender's response file.
  static std::string MailResponse(const std::string& sender, const std::string& subject, const std::string& target,
                                  const std::string& text, const std::vector<std::string>& attachments);
  // The lines of the support sender's response file.
  static std::string SupportResponse(const std::string& fileRef, const std::string& name, const std::string& customerNo,
                                     const std::string& phone, const std::string& sender, const std::string& vin,
                                     const std::string& vehicleType, const std::string& manufacturerNo,
                                     const std::vector<std::string>& attachments);

  const std::string& GetArchiv() const { return m_sArchiv; }

 private:
  std::vector<std::string> Dateien(const char* extension) const;
  RC ErzeugeZipArchiv();
  RC AusgabeInDatei();
  RC EmailversandDruckprodukte(const t_NdKVRRKAKT* tree, bool single);
  RC EmailVersandAnKundenSupport(const std::vector<std::string>& cases, bool single);
  // Writes the response file into a private folder and hands it over;
  // reports a failure with its result.
  RC Uebergabe(const std::string& text, RC (*sender)(const std::string&), const char* name);
  void EntferneArbeitsordner();
  static std::size_t MaxPdf();

  bool m_options[6] = {};
  bool m_bErweitert = false;
  std::string m_sArbeitsordner;
  std::string m_sZielDatei;
  std::string m_sArchiv;
};
