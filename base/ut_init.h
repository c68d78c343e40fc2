// Base initialisation and exit: the command line, the main INI file and the
// installation's folders become the program-wide settings (cv2_globals.h,
// ut_trace.h) before any database or window is opened.
//
// Switches, compared case-sensitively in this order; the first that matches
// decides, the rest of the entry (leading blanks removed) is its value. "-t",
// "-m" and "-x" must match the whole entry ("-t<n>" sets the trace word to n):
//   -dr -FU -c -nCTBX -aupd -DVD<letter> -log<folder> -D<host> -C<host> -t
//   -t<n> -m -x -FPU<user> -FPP<password> -StopGUI -NoPDF -sap -fl
//   -ini<file or folder> -par -FS
// Up to five positional values may stand in front of the switches: three
// database login texts, the user number and the ticket.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The argument list regrouped so that a switch whose value contains blanks
// arrives in one piece: every argument from the first one beginning with '-'
// or '$' on starts an entry when it begins with '-' or '$' and is appended
// behind one blank otherwise; the arguments before stand alone. An entry
// holds at most 1,023 characters (longer ones are cut).
class ConcatParas {
 public:
  ConcatParas(int argc, char** argv);
  virtual ~ConcatParas();
  ConcatParas(const ConcatParas&) = delete;
  ConcatParas& operator=(const ConcatParas&) = delete;

  int ReceivedCount() const { return m_receivedCount; }
  char** Received() const { return m_received; }
  int Count() const { return static_cast<int>(m_entries.size()); }
  const std::string& Entry(int i) const { return m_entries[static_cast<std::size_t>(i)]; }

 private:
  int m_receivedCount;
  char** m_received;
  std::vector<std::string> m_entries;
};

// Runs the base initialisation once: false when the reserve blocks cannot be
// allocated.
bool ut_Init(int* argc, char** argv);

// Releases what ut_Init made and writes the memory report ("-m").
void ut_Exit();

// The seed of the random generator for a day of the month and a time.
std::uint32_t ut_MakeRandomSeed(int day, int hour, int minute, int second);

// Resource number of the locale settings for the program's country and
// language (19100 ... 19106).
std::uint16_t ut_LocaleResId(const char* country, const char* language);
