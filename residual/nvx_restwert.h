// The forecast engine of one request (CRestWert, always built as the
// function model CRestWertFunktion) and its forecast objects, one per
// annual-mileage row (CRestWertPrognose / CRestWertFunktionPrognose).
//
// Invariants:
// - The engine is built after the vehicle, the run status and the matrix and
//   deleted before them; construction loads the vehicle's reference data
//   (valuation base, sub type, correction values, km-difference steps,
//   default mileages) or throws (reason 50 missing objects, 55 a load failed).
// - A row's forecast exists from AktualisierePrognose until it is replaced,
//   deleted by LoeschePrognose, or the engine ends; every cell computation
//   goes through the row's forecast.
// - A cell is computed only for a duration that the default-mileage list
//   covers; any other duration leaves the cell cleared (values 0).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "residual/nvx_kurven.h"
#include "residual/nvx_stuetzstellen.h"
#include "tables/nvx/kvrrmdub.h"
#include "tables/nvx/kvrrmsut.h"

namespace nvx {

class CKfz;
class CNvxStatus;
class CNvxMatrix;
class CRmbhs;

class CRestWertPrognose {
 public:
  CRestWertPrognose(int row, const CKfz* kfz, const CNvxStatus* status) : row_(row), kfz_(kfz), status_(status) {}
  virtual ~CRestWertPrognose() = default;

  int Row() const { return row_; }
  // Writes the cell (row, column); 1, or 0 without matrix or calculator.
  int BerechneRestwert(CNvxMatrix* matrix, const CRmbhs* rmbhs, double vat, int column, bool valid);
  // Value of the special equipment in DM after `months`; `neupreise` gets
  // the sum of the items' new prices.
  double BerechneSonderausstattung(int months, double* neupreise, double pct);

  virtual CKfzFunktionKurve* GetKurve() = 0;
  virtual const CSaStuetzStellenKurve* GetSaKurve(char letter) const = 0;

 private:
  void SetzeKilometer(CNvxMatrix& matrix, int months, int column) const;

  int row_;
  const CKfz* kfz_;
  const CNvxStatus* status_;
};

class CRestWertFunktionPrognose : public CRestWertPrognose {
 public:
  CRestWertFunktionPrognose(const CNvxStatus* status, const CKfz* kfz, int row, const CRestWertKoeffizienten& k,
                            const CMapSOAStuetzstellenListe& tabellen);
  ~CRestWertFunktionPrognose() override;
  CKfzFunktionKurve* GetKurve() override { return kurve_.get(); }
  const CSaStuetzStellenKurve* GetSaKurve(char letter) const override;

 private:
  std::unique_ptr<CKfzFunktionKurve> kurve_;
  std::unique_ptr<CMapSaStuetzStellenKurven> saKurven_;
};

class CRestWert {
 public:
  CRestWert(CKfz* kfz, CNvxStatus* status, double vat, CNvxMatrix* matrix, const std::string& euroKz,
            const std::string& cdDatum, CRmbhs* rmbhs);
  virtual ~CRestWert();

  // Runs the request the status describes; see the run modes in the status.
  int Ermittle();

  double GetDm(int row, int column) const;
  double GetEuro(int row, int column) const;
  double GetProzent(int row, int column) const;
  int GetKm(int row, int column) const;
  int GetTkm(int row, int column) const;
  char GetFuellzeichen(int row, int column) const;
  // The default total mileage in km of a duration, also written into the
  // column header; -1 for a duration the default-mileage list does not cover.
  double BerechneKvrVorgabeLl(int months, int column);
  double GetKvrKm(int column) const;
  double GetKvrTkm(int column) const;
  // Entry of the default-mileage list (thousands of km); -1 outside it.
  int GetKvrVorgabeKilometer(int position) const;
  int GetMaxKvrKm() const;
  bool IsLzValid(int annual, int months, double vorgabe) const;
  const std::string& GetCdDatum() const { return cdDatum_; }
  std::string BuildPrintHeader() const;

  CKfz& Kfz() { return *kfz_; }
  CNvxStatus& Status() { return *status_; }

 protected:
  virtual std::unique_ptr<CRestWertPrognose> ErstellePrognose() = 0;
  int BerechneZelle(int row, int column);
  int LoeschePrognose(int row);

  CKfz* kfz_;
  CNvxStatus* status_;
  std::vector<std::unique_ptr<CRestWertPrognose>> prognosen_;
  double vat_;
  CNvxMatrix* matrix_;
  std::string euroKz_;
  std::string cdDatum_;
  CRmbhs* rmbhs_;
  nvx::t_KVRRMSUT msut_{};
  bool msutLoaded_ = false;
  nvx::t_KVRRMDUB mdub_{};
  bool mdubLoaded_ = false;

 private:
  bool InitVals();
  bool AktualisierePrognose();
  int ProcessBatchRequest();
  int ProcessLlRequest(int kind);
  int ProcessLzRequest(int kind);
  int ProcessOptRequest();
  int DoPrognoseLl();
  int DoPrognoseLz();
  int DoPrognoseOpt();
  int LoescheLl();
  int LoescheLz();
  void LoescheMatrixRow(int row);
  void LoescheMatrixCol(int column);
};

class CRestWertFunktion : public CRestWert {
 public:
  CRestWertFunktion(CKfz* kfz, CNvxStatus* status, double vat, CNvxMatrix* matrix, const std::string& euroKz,
                    const std::string& cdDatum, CRmbhs* rmbhs);

 protected:
  std::unique_ptr<CRestWertPrognose> ErstellePrognose() override;

 private:
  CMapSOAStuetzstellenListe tabellen_;
};

}  // namespace nvx
