// Result codes of the whole program: the 16-bit result that nearly every
// function returns. Every subsystem that adds a code adds it here, with a
// one-line meaning. A number means one thing within a subsystem; where two
// subsystems gave the same number different meanings, each meaning has its
// own name.
#pragma once

#include <cstdint>

enum [[nodiscard]] RC : std::uint16_t {
  RC_OK = 0,          // success
  RC_CANCEL = 2,      // cancelled by the user, or not the case asked about
  RC_FAIL = 3,        // failure, not found, or time-out
  RC_NOUSER = 4,      // logon: no user with this login name; refused for the current user
  RC_TICKET = 5,      // the ticket differs from the user's logged-on ticket
  RC_BADPWD = 6,      // logon: wrong password
  RC_INACTIVE = 7,    // logon: the user exists but is not active
  RC_REFUSED = 7,     // case store: a part delete refused for lack of the user's right
  RC_USERREAD = 8,    // logon: active and logged off, but its row could not be read
  RC_RULESREAD = 8,   // case store: the conversion rules could not be read (rows read before stay)
  RC_NOMEM = 9,       // out of memory; also the busy guard's refusal of a sixth waiter
  RC_PARAM = 10,      // bad argument, already reported through ut_ParameterError
  RC_LOGGEDON = 12,   // logon: the user is logged on elsewhere (multi-user mode)
  RC_BADAZ = 14,      // bad case number
  RC_TOOLONG = 15,    // the result does not fit the caller's buffer; nothing was written
  RC_ZEROFACTOR = 18, // currency conversion: the conversion factor is 0
  RC_NOVALUE = 18,    // exchange converters: the source holds no value
  RC_NOCASES = 18,    // case store: no case number was collected
  RC_UNCHANGED = 23,  // migration: the case held nothing to convert
  RC_LOGONGIVENUP = 28,  // logon: a result that ends the logon loop like a cancel
  RC_SIDEREAD = 95,   // exchange converters: a side file could not be read or is not allowed
  RC_NOROW = 100,     // no row: the statement found nothing or the cursor is exhausted
  RC_DBERR = 101,     // database error outside the classes below; reported to the user
  RC_DBWARN = 102,    // database warning; reported to the user
  RC_DBCLASS1 = 103,  // database error of the first class (conflicts, duplicate keys)
  RC_DBCLASS2 = 104,  // database error of the second class
  RC_DBCLASS3 = 105,  // database error of the third class
  RC_AZLOCKED = 123,  // the case is locked by another user
  RC_AZLOCK2 = 124,   // the case lock could not be taken or checked
  RC_RENAME = 133,    // a file could not be renamed
  RC_BUSY = 134,      // an action is still running; re-entry refused
  RC_AZREIMPORT = 170,  // a case load found the case marked for a repeated import
  RC_NOTWIRED = 199,  // the called subsystem is not wired into this build yet
  RC_NOLINE = 200,    // a file holds no (first) line
  RC_NOCLUSTERS = 200,  // the reference database's dbconf.ini names no cluster count
  RC_SIDEWRITE = 201,   // exchange converters: a side file could not be written whole
  RC_FILEOPEN = 203,  // a file could not be opened (for writing)
  RC_PRINTERR = 230,  // the printer reported an error or refused a page; the printout is incomplete
  RC_NOVERSION = 9851,  // no data version in the database when a case is written
  RC_NONAME = 9870,     // exchange converters: no free side-file name
  // Vehicle type identification and the VIN query (subsystems 15 and 16)
  RC_VINNOTEXT = 18,  // stored VIN answer: the answer gave no text to store
  // Repair calculation kernel and repair list
  RC_SKL_DUPDLOCK = 137,  // the make is under delta update: the calculation lock was refused
  RC_SKL_POSFULL = 702,   // more input positions than a run can take
  RC_SKL_NOHAIL = 18,     // the firm has stored no hail-damage rates
  // Repair calculation kernel: position logic and result lines
  RC_SKL_KALKFULL = 706,  // more calculation elements than a run can take
  RC_SKL_AGRFULL = 707,   // more paint adjacency rows than a run can take
  // Case exchange format (subsystem 30)
  RC_QEF_EOF = 19,            // exchange text: no (further) case before the end
  RC_QEF_BADTYPE = 110,       // token table: a row of an unknown type
  RC_QEF_UNPAIRED = 111,      // token table: START and END rows do not pair up
  RC_QEF_NOROWS = 112,        // token table: no row
  RC_QEF_NOSTART = 113,       // token table: no START row
  RC_QEF_VINVERSION = 119,    // VIN equipment list of a newer version
  RC_QEF_NEWER = 9850,        // the imported case is newer than the database
  RC_QEF_NOVERSION = 9851,    // the database holds no version number
  RC_QEF_ZIPEMPTY = 9860,     // the archive came out empty and was removed
  RC_QEF_NOCOMPANION = 9861,  // companions asked for, none present
  RC_QEF_TOOMANY = 9871,      // more cases than one export takes
  RC_QEF_CHECKSUM = 9876,     // the root END's checksum is missing or wrong
  RC_QEF_TOOLONG = 9877,      // a value longer than its field, or an over-long line
  RC_QEF_BADTOKEN = 9878,     // a table block where the format has none
  RC_QEF_TRUNCATED = 9879,    // the text ends inside a case
  RC_QEF_UNSAFEPATH = 9880,   // a side file or archive entry outside the exchange file's folder
  RC_QEF_XML = 9881,          // the XML form could not be converted
  // Residual-value library (libnvx.so): results of its exported functions.
  RC_NVXNOARRAY = 18,  // a duration or mileage array of the request is missing
  RC_NVXVERSION = 119, // the caller's version, record size or record version differs from the library's
  RC_NVXOPTION = 131,  // an option code of the request outside its range
  RC_NVXRANGE = 134,   // more than ten durations or mileages, or a duration outside 6 to 84 months
  RC_NVXSTARTED = 150, // the library is started already
  // Case dialog: valuation run and identification-number checks.
  RC_KX_NOOWNPRICE = 27,  // a remote-call valuation refused: the build year has no selling price of its own
  RC_KX_VINTYPE = 50,     // identification number: its type code is not in the type-code table
  RC_KX_VINYEAR = 51,     // identification number: its year code does not fit the build year
  // Text-block template language.
  RC_TV_STOPPED = 19,      // the user stopped an import or export
  RC_TV_COMMAND = 131,     // a command failed (syntax, limit, refused keyword); the messages say where
  RC_TV_KIND = 132,        // a value of the wrong kind
  RC_TV_VARIABLE = 133,    // a variable missing, protected or existing already
  RC_TV_RANGE = 134,       // a number out of range, or headers and footers leave no room
  RC_TV_DIVZERO = 135,     // division by zero
  RC_TV_REFUSED = 201,     // a read-only system variable or a position off the page
  RC_TV_CANCEL = 14086,    // cancelled by the user, or beyond the last page to print: a success
  // Print dialogs, contracts and the printout object (subsystem 27)
  RC_DRU_ABBRUCH = 26,     // the user cancelled a question or the fee dialog of a print; the choices stay
  RC_DRU_LIMIT = 8,        // the template passed a limit of the interpreter
  RC_DRU_NICHTS = 231,     // the template printed no page; nothing went to the printer
  // Correction factors of the installation.
  RC_KF_NOENTRY = 18,  // no current factor under that row key
  // Point method of the paint costing.
  RC_SKL_PUNKTFEHLT = 18,  // a special-preparation position or the price factors of a paint material are missing
  // The main window's case actions.
  RC_HPT_KEEPLIST = 39,  // the case dialog ended so that the case list stays as it is
  // Forms and evaluation lists.
  RC_DLI_NAME = 14,       // a list name is empty, too long or holds a character outside the allowed set
  RC_DLI_GEMELDET = 110,  // a list dialog's step failed and has shown its message already
  // Case exchange format: import run.
  RC_QEF_LOCKED = 9882,  // the exchange file is locked by another import or export; nothing was read
  // Repair calculation kernel: the order's vehicle.
  RC_SKL_NOTHRESHOLD = 12,  // an optimisation position of the sub type lacks one of its thresholds
};

// Where the end of a cursor or an empty result is no failure: RC_NOROW
// becomes RC_OK, every other result stays.
constexpr RC rc_NoRowIsOk(RC rc) { return rc == RC_NOROW ? RC_OK : rc; }

// A code computed at run time (a status mapping, a code handed through a
// 16-bit field) becomes an RC here, so that the conversion is visible.
constexpr RC rc_From(unsigned value) { return static_cast<RC>(static_cast<std::uint16_t>(value)); }
