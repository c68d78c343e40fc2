#include "residual/nvx_app.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

#include "platform/sql/sql_client.h"
#include "platform/sql/sql_types.h"
#include "residual/cv2db_check.h"
#include "residual/cv2db_ta.h"
#include "residual/nvx_exception.h"
#include "residual/nvx_kfz.h"
#include "residual/nvx_log.h"
#include "residual/nvx_matrix.h"
#include "residual/nvx_qefparser.h"
#include "residual/nvx_restwert.h"
#include "residual/nvx_status.h"
#include "residual/nvx_wbf.h"
#include "tables/nvx/kvrrxlan.h"
#include "tables/nvx/kvrrxlcd.h"
#include "tables/nvx/kvrrxlms.h"

namespace nvx {

namespace {

t_NvxDialog g_dialog = nullptr;

// The caller's current connection and transaction, put back after a call
// that made the library's session current.
class SessionGuard {
 public:
  SessionGuard() : db_(sqlc_GetStatus()->dbId), ta_(sqlc_GetStatus()->taId) {}
  ~SessionGuard() {
    if (ta_ >= 0) (void)sqlc_UseTa(ta_);
    else if (db_ >= 0) (void)sqlc_UseDb(db_);
  }
  SessionGuard(const SessionGuard&) = delete;
  SessionGuard& operator=(const SessionGuard&) = delete;

 private:
  std::int32_t db_;
  std::int32_t ta_;
};

// Quiet database reporting for the time of a batch run.
class QuietGuard {
 public:
  explicit QuietGuard(bool quiet) { cv2db_SetQuiet(quiet); }
  ~QuietGuard() { cv2db_SetQuiet(false); }
  QuietGuard(const QuietGuard&) = delete;
  QuietGuard& operator=(const QuietGuard&) = delete;
};

void SchalteTrace(const char* path) {
  if (path) {
    CNvxLog::Open(path);
    CNvxLog::SetTimestamp(true);
    CNvxLog::SetPrefix(true);
    CNvxLog::Write("%s", "Trace eingeschaltet!");
  } else {
    CNvxLog::Enable(false);
  }
}

// Day 1 of the data medium's month at 23:59:59, or now.
void LeseCdDatum(int* result, t_DateTime* t) {
  std::int32_t ta = -1;
  t_KVRRXLCD row;
  (void)sql_KVRRXLCD_Init(&row);
  bool ok = false;
  if (nvx_TaStart(&ta, 1) == 0) {
    ok = sql_KVRRXLCD_CRead(nvx_Session(), "", &row) == RC_OK;
    (void)sql_KVRRXLCD_CRead(nvx_Session(), nullptr, nullptr);
    (void)nvx_TaAbort(ta);
  }
  if (!ok) {
    CNvxLog::Write("%s", "Error: LeseDbCdDatumKvrrxlcd");
    *result = 3;
    return;
  }
  CNvxApp::Instance().SetCdDatum(std::to_string(row.XLCD_MONAT_CD) + "." + std::to_string(row.XLCD_JAHR_CD));
  if (row.XLCD_MONAT_CD >= 1 && row.XLCD_MONAT_CD <= 12 && row.XLCD_JAHR_CD > 0) {
    sqlt_DtInit(*t, DT_RANGE_YYMS);
    sqlt_DtSet(*t, DT_YY, row.XLCD_JAHR_CD);
    sqlt_DtSet(*t, DT_MO, row.XLCD_MONAT_CD);
    sqlt_DtSet(*t, DT_DD, 1);
    sqlt_DtSet(*t, DT_HH, 23);
    sqlt_DtSet(*t, DT_MI, 59);
    sqlt_DtSet(*t, DT_SS, 59);
  }
}

void LeseEuroKz(int* result) {
  std::int32_t ta = -1;
  t_KVRRXLAN row;
  (void)sql_KVRRXLAN_Init(&row);
  std::snprintf(row.XLAN_LKZ, sizeof row.XLAN_LKZ, "%-3s", "D");
  bool ok = false;
  if (nvx_TaStart(&ta, 1) == 0) {
    ok = sql_KVRRXLAN_Read(nvx_Session(), &row) == RC_OK;
    (void)nvx_TaAbort(ta);
  }
  if (!ok) {
    CNvxLog::Write("%s", "Error: LeseDbEuroKzKvrrxlan");
    *result = 3;
    return;
  }
  CNvxApp::Instance().SetEuroKz(std::string(1, row.XLAN_KZ_EURO[0]));
}

void LeseMwstSatz(int* result, const t_DateTime& t) {
  std::int32_t ta = -1;
  t_KVRRXLMS row;
  (void)sql_KVRRXLMS_Init(&row);
  const std::string where = " where XLMS_GUELT_VON <= DATETIME[YY:DD](" + sqlt_DtToText(t).substr(0, 10) +
                            ") order by XLMS_GUELT_VON desc";
  bool ok = false;
  if (nvx_TaStart(&ta, 1) == 0) {
    ok = sql_KVRRXLMS_CRead(nvx_Session(), where.c_str(), &row) == RC_OK;
    (void)sql_KVRRXLMS_CRead(nvx_Session(), nullptr, nullptr);
    (void)nvx_TaAbort(ta);
  }
  if (!ok) {
    CNvxLog::Write("%s", "Error: LeseDbMwstSatzKvrrxlsm");
    *result = 3;
    return;
  }
  CNvxApp::Instance().SetMwstSatz(row.XLMS_MWST_SATZ);
}

int LeseReferenzdaten() {
  int result = 0;
  t_DateTime t;
  sqlt_DtNow(t, DT_RANGE_YYMS);
  LeseCdDatum(&result, &t);
  LeseEuroKz(&result);
  LeseMwstSatz(&result, t);
  return result;
}

std::int16_t PruefeLz(const std::int16_t* lz, std::int32_t n) {
  std::int16_t code = 0;
  int above = 0;
  for (int i = 0; i < n; ++i) above += lz[i] > 0;
  if (above != n) code = 10;
  for (int i = 0; i < n; ++i)
    if (lz[i] > 0 && (lz[i] < 6 || lz[i] > 84)) code = 134;
  return code;
}

std::int16_t PruefeLl(const std::int32_t* ll, std::int32_t m) {
  int above = 0;
  for (int i = 0; i < m; ++i) above += ll[i] > 0;
  return above != m ? 10 : 0;
}

std::int16_t PruefeOptionen(const t_NvxVorgabe& o) {
  auto in = [](int v, int hi) { return v >= 0 && v <= hi; };
  const bool curve = o.curve == 'A' || o.curve == 'B' || o.curve == 'C' || o.curve == ' ';
  if (!in(o.resultUnit, 4) || !in(o.priceBasis, 2) || !in(o.vatMode, 2) || !curve || !in(o.saMode, 3) ||
      !in(o.mileageUnit, 2))
    return 131;
  return 0;
}

void LoescheVorgaben(t_NvxVorgabe* o) {
  if (!o) return;
  SetzeDbDatum(&o->date);
  o->resultUnit = o->priceBasis = o->vatMode = o->saMode = o->mileageUnit = 0;
  o->curve = 0;
}

// Writes the settings back and builds the rows; false when the block could
// not be allocated (nothing is handed to the caller then).
bool BaueErgebnisZeilen(CRestWert& engine, t_NvxVorgabe* o, t_NvxErgebnis** rows, std::int32_t* count) {
  SetzeDbDatum(&o->date);
  const CNvxStatus::Vorgaben v = engine.Status().GetVorgaben();
  switch (v.anzeige) {
    case 2: o->resultUnit = 1; break;
    case 3: o->resultUnit = 2; break;
    case 4: o->resultUnit = 3; break;
    case 5: case 6: o->resultUnit = 4; break;
    default: break;
  }
  if (v.preisBasis == 2 || v.preisBasis == 3) o->priceBasis = static_cast<std::int16_t>(v.preisBasis - 1);
  if (v.mwstModus == 2 || v.mwstModus == 3) o->vatMode = static_cast<std::int16_t>(v.mwstModus - 1);
  if (v.kurve == 2) o->curve = 'C';
  if (v.kurve == 3) o->curve = 'A';
  if (v.kurve == 4) o->curve = 'B';
  if (v.saModus == 2) o->saMode = 1;
  if (v.saModus == 3) o->saMode = 3;
  if (v.saModus == 4) o->saMode = 2;
  if (v.llEinheit == 2) o->mileageUnit = 2;
  if (v.llEinheit == 3) o->mileageUnit = 1;

  CNvxStatus& status = engine.Status();
  const std::int32_t n = status.AnzahlLz() * status.AnzahlLl();
  auto* block = static_cast<t_NvxErgebnis*>(std::calloc(n > 0 ? n : 1, sizeof(t_NvxErgebnis)));
  if (!block) return false;
  ++SpeicherKontrollZaehler;
  int next = 0;
  for (int r = 0; r < 10; ++r) {
    if (status.GetLl(r) <= 0) continue;
    for (int c = 0; c < 10; ++c) {
      if (status.GetLz(c) <= 0) continue;
      t_NvxErgebnis& row = block[next++];
      row.months = static_cast<std::int16_t>(status.GetLz(c));
      row.mileage = status.GetLl(r);
      const double vorgabe = engine.BerechneKvrVorgabeLl(status.GetLz(c), c);
      if (engine.IsLzValid(status.GetLl(r), status.GetLz(c), vorgabe)) {
        row.dm = engine.GetDm(r, c);
        row.euro = engine.GetEuro(r, c);
        row.percent = engine.GetProzent(r, c);
        row.totalKm = engine.GetKm(r, c);
      }
    }
  }
  *rows = block;
  *count = n;
  return true;
}

}  // namespace

CNvxApp& CNvxApp::Instance() {
  static CNvxApp app;
  return app;
}

void CNvxApp::Start(std::int32_t connection) {
  verbindung_ = connection;
  gestartet_ = true;
  nvx_SetSession(connection);
}

void CNvxApp::Stop() {
  verbindung_ = -1;
  gestartet_ = false;
  nvx_SetSession(-1);
}

CRmbhs& CNvxApp::GetRmbhs() {
  static CRmbhs rmbhs;
  return rmbhs;
}

void nvx_SetDialog(t_NvxDialog dialog) { g_dialog = dialog; }

void SetzeDbDatum(t_NvxDate* date) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  date->range = 0x461;
  const int fields[7] = {t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon + 1, t.tm_year + 1900, 0};
  for (int i = 0; i < 7; ++i) date->field[i] = static_cast<std::int16_t>(fields[i]);
  date->reserved = 0;
}

std::int16_t PruefeParameter(const t_NvxVorgabe& options, const std::int16_t* lz, std::int32_t n,
                             const std::int32_t* ll, std::int32_t m, std::int32_t batch, int* runMode) {
  std::int16_t code = 0;
  *runMode = 0;
  if (batch == 1) {
    if (!lz || !ll || n == 0 || m == 0) return 18;
    *runMode = 1;
  } else if (batch == 0) {
    if (n == 0 && m == 0) {
      *runMode = 2;
      return PruefeOptionen(options) != 0 ? (*runMode = 0, 131) : 0;
    }
    *runMode = 3;
    if (!lz || !ll) code = 18;
    else if (n == 0 || m == 0) code = 134;
  } else {
    // Only batch 0 and 1 are defined.
    return 10;
  }
  if (code == 0 && (n < 0 || m < 0 || n > 10 || m > 10)) code = 134;
  if (code == 0) code = PruefeLz(lz, n);
  if (code == 0) code = PruefeLl(ll, m);
  if (code == 0) code = PruefeOptionen(options);
  if (code != 0) *runMode = 0;
  return code;
}

std::int16_t RunInit(const t_NvxInit* init) {
  CNvxApp& app = CNvxApp::Instance();
  if (app.IstGestartet()) return 150;
  if (!init) return 10;
  if (init->size != sizeof(t_NvxInit) || init->recordVersion != NVX_RECORD_VERSION) {
    CNvxLog::Write("Fehler bei Versionsabgleich (Satzgr\xF6\xDF" "e %u, Satzversion %u)",
                   static_cast<unsigned>(init->size), static_cast<unsigned>(init->recordVersion));
    return 119;
  }
  std::int16_t result = init->connection < 0 ? 10 : 0;
  SchalteTrace(init->traceFile);
  if (result == 0 && (init->major != NVX_MAJOR || init->minor != NVX_MINOR)) {
    CNvxLog::Write("Fehler bei Versionsabgleich (%d == %d, %d == %d)", init->major, NVX_MAJOR, init->minor,
                   NVX_MINOR);
    result = 119;
  }
  if (result != 0) return result;
  CNvxLog::Write("Versionsabgleich ist OK:  %d.%d", NVX_MAJOR, NVX_MINOR);
  CNvxLog::Write("%s", "versuche Anwendung zu starten ...");
  SessionGuard guard;
  QuietGuard quiet(true);
  app.Start(init->connection);
  CNvxLog::Write("%s", "... Ok, das hat geklappt.");
  CNvxLog::Write("%s", "versuche CD-Daten zu lesen ...");
  result = static_cast<std::int16_t>(LeseReferenzdaten());
  CNvxLog::Write("%s", result == 0 ? "... Ok, Daten konnten gelesen werden."
                                   : "... Oups, Daten konnten NICHT gelesen werden.");
  return result;
}

void RunExit() {
  if (CNvxApp::Instance().IstGestartet()) CNvxApp::Instance().Stop();
}

void RunSetTrace(const char* path) { SchalteTrace(path); }

void RunFreeMem(t_NvxErgebnis* rows) {
  if (!rows) return;
  std::free(rows);
  --SpeicherKontrollZaehler;
}

void RunGetVersion(char* buffer, std::int32_t size) {
  if (!buffer || size <= 0) return;
  std::snprintf(buffer, static_cast<std::size_t>(size), "Version: %d.%d, Build %d\n", NVX_MAJOR, NVX_MINOR,
                NVX_BUILD);
}

std::int16_t RunDo(const char* text, std::int32_t length, t_NvxVorgabe* options, const std::int16_t* durations,
                   std::int32_t n, const std::int32_t* mileages, std::int32_t m, t_NvxErgebnis** rows,
                   std::int32_t* count, std::int32_t batch) {
  c_FnTrace trace("DllNvxDo()", __FILE__, __LINE__);
  CNvxApp& app = CNvxApp::Instance();
  if (!app.IstGestartet()) {
    CNvxLog::Write("%s", "Nvx.dll wurde nicht initialisiert");
    return 3;
  }
  if (!options) return 3;
  if (options->size != sizeof(t_NvxVorgabe) || options->recordVersion != NVX_RECORD_VERSION) {
    CNvxLog::Write("%s", "Fehler bei Versionsabgleich des Vorgabesatzes");
    return 119;
  }
  if (!rows || !count || (!text && length > 0) || length < 0) {
    LoescheVorgaben(options);
    return 10;
  }
  SessionGuard session;
  QuietGuard quiet(batch == 1);

  std::string qef(text ? text : "", text ? strnlen(text, static_cast<std::size_t>(length)) : 0);
  if (static_cast<std::int32_t>(qef.size()) != length)
    CNvxLog::Write("%s", "L\xE4nge Qef-Struktur: Parameter ungleich realer L\xE4nge");
  trace.Msg("jetzt werden die Optionen zur Restwertberechnungen ermittelt.");
  std::int16_t lz[10] = {};
  std::int32_t ll[10] = {};
  for (int i = 0; durations && i < n && i < 10; ++i) lz[i] = durations[i];
  for (int i = 0; mileages && i < m && i < 10; ++i) ll[i] = mileages[i];

  std::unique_ptr<CQefParser> parser;
  std::unique_ptr<CKfz> kfz;
  std::unique_ptr<CNvxStatus> status;
  std::unique_ptr<CNvxMatrix> matrix;
  std::unique_ptr<CRestWert> engine;
  int live = 0;
  auto release = [&] {
    engine.reset();
    matrix.reset();
    status.reset();
    kfz.reset();
    parser.reset();
    SpeicherKontrollZaehler -= live;
    live = 0;
  };
  std::int16_t result = 0;
  const char* step = "QEF-Parser konnte NICHT angelegt werden.";
  try {
    parser = std::make_unique<CQefParser>(qef, '\n');
    ++live;
    ++SpeicherKontrollZaehler;
    trace.Msg("QEF-Parser wurde erzeugt");
    step = "KFZ-Klasse konnte nicht angelegt werden...";
    kfz = std::make_unique<CKfz>(parser.get(), app.GetMwstSatz());
    ++live;
    ++SpeicherKontrollZaehler;
    trace.Msg("KFZ-Klasse f\xFCr Prognose wurde angelegt");
    trace.Msg("jetzt werden die Parameter \xFC" "berpr\xFC" "ft...");
    int runMode = 0;
    result = PruefeParameter(*options, durations, n, mileages, m, batch, &runMode);
    step = "Nvx-Status konnte nicht angelegt werden";
    status = std::make_unique<CNvxStatus>(options, runMode);
    ++live;
    ++SpeicherKontrollZaehler;
    trace.Msg("Nvx-Status wurde angelegt");
    step = "Ergebnis-Matrix konnte NICHT angelegt werden.";
    matrix = std::make_unique<CNvxMatrix>();
    ++live;
    ++SpeicherKontrollZaehler;
    trace.Msg("Ergebnis-Matrix wurde angelegt ...");
    if (result == 0) {
      step = "Restwert-Objekt konnte nicht angelegt werden";
      engine = std::make_unique<CRestWertFunktion>(kfz.get(), status.get(), app.GetMwstSatz(), matrix.get(),
                                                   app.GetEuroKz(), app.GetCdDatum(), &app.GetRmbhs());
      ++live;
      ++SpeicherKontrollZaehler;
      trace.Msg("Restwert-Objekt wurde angelegt");
      step = "Fehler bei der Prognose";
      if (runMode == 1) {
        c_FnTrace batchTrace("NvxDoBatchNvx()", __FILE__, __LINE__);
        status->VorbelegeBatch(lz, n, ll, m);
        engine->Ermittle();
      } else if (runMode == 2 || runMode == 3) {
        if (runMode == 3) {
          c_FnTrace dialogTrace("NvxDoDlgNvx()", __FILE__, __LINE__);
          status->VorbelegeDialog(lz, n, ll, m);
          engine->Ermittle();
        }
        if (!g_dialog) {
          CNvxLog::Write("%s", "Prognosedialog ist nicht angebunden.");
          result = 3;
        } else {
          result = static_cast<std::int16_t>(g_dialog(*engine, status->GetVorgaben().neuerECode) == 0 ? 0 : 2);
        }
      }
      if (result == 0) {
        step = "Ergebniszeilen konnten nicht angelegt werden";
        if (!BaueErgebnisZeilen(*engine, options, rows, count)) result = 3;
      }
    }
  } catch (const CNvxException& e) {
    CNvxLog::Write("%s", step);
    LogCounter(e.Text().c_str());
    result = 3;
  } catch (const std::exception& e) {
    CNvxLog::Write("%s: %s", step, e.what());
    result = 3;
  }
  if (result != 0) LoescheVorgaben(options);
  release();
  LogCounter("EOF: Memory Allocation Report: ");
  return result;
}

}  // namespace nvx
