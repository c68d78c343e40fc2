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
// Older callers put five positional values in front of the switches: three
// database login texts (scrambled), the user number and the ticket. They and
// "-FPU"/"-FPP" are still read, with a warning in the trace: a command line
// can be read by every account of the machine.
//
// The hand-over block. A calling program hands the logon and the database
// login over without the command line, as lines "NAME=value":
//   KX_USER            user number
//   KX_TICKET          the user's ticket (KBKB_ZUG_SCHL)
//   KX_LOGON           the secret of the logon (users/bv_openlogon.h)
//   KX_DB_USER         database user of both databases
//   KX_DB_PASSWORD     password of the customer database, and of the
//                      reference database unless KX_DB_PASSWORD_REF is given
//   KX_DB_PASSWORD_REF password of the reference database
//   KX_FPU, KX_FPP     what "-FPU" and "-FPP" give
// either on an inherited file descriptor whose number the environment
// variable KX_HANDOVER_FD names (read to its end and closed), or as
// environment variables of these names (readable by the same account only).
// The program removes them from its environment, so that no program it starts
// inherits them. Values of the block take the place of positional ones.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

constexpr const char* UT_HANDOVER_FD = "KX_HANDOVER_FD";
constexpr std::size_t UT_HANDOVER_MAX = 16384;

// The names of the hand-over block.
extern const char* const ut_HandOverNames[8];

// Parses a hand-over block into name and value: false for more than
// UT_HANDOVER_MAX bytes, a non-empty line without "=", an unknown or repeated
// name, or a value with a control character. Empty lines are skipped, a
// line may end in CR LF.
bool ut_ParseHandOver(const std::string& block, std::map<std::string, std::string>* values);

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
