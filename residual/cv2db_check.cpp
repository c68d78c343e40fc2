#include "residual/cv2db_check.h"

#include <cstdio>

#include "platform/sql/sql_client.h"
#include "platform/ui/ui_box.h"

namespace {

constexpr const char* kErrorText = "SQL Fehler %ld\n aufgetreten in Zeile %lu, %s\n '%s'";
constexpr const char* kWarningText = "SQL Warnung aufgetreten in Zeile %lu, %s\n '%s'";
constexpr const char* kTruncated =
    "Mindestens eine Zeichenkette wurde bei der letzten Zuweisung an die Host-Variable abgeschnitten.";
constexpr const char* kCountMismatch =
    "In einem Fetch- oder Select-Befehl stimmt die Anzahl der Felder im Ergebnis nicht mit der Anzahl der "
    "Host-Variablen \xFC" "berein.";

// The statements of this system carry no source line or file; the client's
// position of the error in the statement text stands for the line.
constexpr const char* kSource = "";

std::string g_lastError;
bool g_quiet = false;

std::string ErrorText(long code, unsigned long line, const char* message) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, kErrorText, code, line, kSource, message);
  return buffer;
}

std::string WarningText(unsigned long line, const char* kind) {
  char buffer[1024];
  std::snprintf(buffer, sizeof buffer, kWarningText, line, kSource, kind);
  return buffer;
}

std::int16_t ErrorClass(std::int32_t c) {
  switch (c) {
    case 903: case 914: case 2112: case 8010: case 8011: case 9142: case 9147: case 9151:
      return 103;
    case 11028:
      return 104;
    case 2420: case 16003: case 16023:
      return 105;
    default:
      return 101;
  }
}

}  // namespace

std::int16_t cv2db_CheckError() {
  const t_SqlStatus& status = *sqlc_GetStatus();
  const std::int32_t c = -status.code;
  const unsigned long line = static_cast<unsigned long>(status.value[1]);
  std::int16_t result = 0;
  std::string text;
  if (c != 0) {
    if (c == -100) {
      result = 100;
    } else {
      result = ErrorClass(c);
      text = ErrorText(c, line, status.message);
    }
  } else if (status.warn[0] == 'W') {
    result = 102;
    if (status.warn[1] == 'W')
      text = WarningText(line, kTruncated);
    else if (status.warn[3] == 'W')
      text = WarningText(line, kCountMismatch);
  }
  if (result != 0 && result != 100 && status.code != -1) {
    g_lastError = text.substr(0, 511);
    if (!g_quiet) ui_ShowBox(BoxKind::Error, BOX_OK, "Sql-Fehler", "Nr. " + std::to_string(result) + ", " + g_lastError);
  } else {
    g_lastError.clear();
  }
  return result;
}

void cv2db_SetQuiet(bool quiet) { g_quiet = quiet; }

void cv2db_ParameterError(const char*, const char*, unsigned) {}

const std::string& cv2db_LastErrorText() { return g_lastError; }
