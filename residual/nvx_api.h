/* The binary contract of the residual-value library libnvx.so: its six
 * exported functions and the three records that cross the boundary.
 *
 * Both sides are ours and run in one 64-bit process, so the records have
 * fixed-width fields at explicit offsets (checked below) and start with their
 * size and the record version: a record of another size or version is
 * refused with NVX_RC_VERSION, never read. Pointers are native pointers.
 * No C++ exception leaves the library; every failure is a result code.
 *
 * Calling order: DllNvxInit once after loading; any number of DllNvxDo, each
 * followed by DllNvxFreeMem on the rows it returned; DllNvxExit before
 * unloading. DllNvxGetVersion and DllNvxSetTraceFile at any time. The library
 * serves one thread at a time. */
#ifndef KX_RESIDUAL_NVX_API_H
#define KX_RESIDUAL_NVX_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Version of the library file and of the caller it was built for. */
#define NVX_MAJOR 56
#define NVX_MINOR 2
#define NVX_BUILD 1046
/* Version of the record layout below; both sides check it. */
#define NVX_RECORD_VERSION 1

/* Result codes of the exports. */
#define NVX_RC_OK 0
#define NVX_RC_CANCEL 2       /* the user cancelled the forecast dialog */
#define NVX_RC_FAIL 3         /* not started, or an object of the run could not be built */
#define NVX_RC_PARAM 10       /* count of values differs from the given number; no record */
#define NVX_RC_MISSING 18     /* a duration or mileage array is missing */
#define NVX_RC_VERSION 119    /* version, record size or record version differ */
#define NVX_RC_OPTION 131     /* an option code outside its range */
#define NVX_RC_RANGE 134      /* too many values, or a duration outside 6 to 84 months */
#define NVX_RC_STARTED 150    /* already started */

/* The init record, filled by the caller and read only during DllNvxInit. */
typedef struct t_NvxInit {
  uint32_t size;             /* 0: sizeof(t_NvxInit) */
  uint16_t recordVersion;    /* 4: NVX_RECORD_VERSION */
  uint8_t major;             /* 6: NVX_MAJOR the caller was built for */
  uint8_t minor;             /* 7: NVX_MINOR */
  int32_t connection;        /* 8: the caller's connection to the reference database, 0 or more */
  int16_t user;              /* 12: number of the logged-on user */
  int16_t reserved;          /* 14: 0 */
  const char* spare;         /* 16: empty text; not read */
  const char* computer;      /* 24: workstation name; not read */
  const char* userShort;     /* 32: short name of the user; not read */
  const char* traceFile;     /* 40: full path of the trace file, or null for none (copied) */
} t_NvxInit;

/* A date-time value: the database client's range word and seven unit slots
 * (slot i holds the unit finest + i). The library writes year to second:
 * range 0x461, slots second, minute, hour, day, month, year, 0. */
typedef struct t_NvxDate {
  uint32_t range;
  int16_t field[7];
  int16_t reserved;          /* 0; pads the value to 20 bytes */
} t_NvxDate;

/* The option record, owned by the caller, read by DllNvxDo and written back
 * by it (forecast date and the settings the run ended with). */
typedef struct t_NvxVorgabe {
  uint32_t size;             /* 0: sizeof(t_NvxVorgabe) */
  uint16_t recordVersion;    /* 4: NVX_RECORD_VERSION */
  char curve;                /* 6: 'A', 'B', 'C' or blank */
  uint8_t newECode;          /* 7: 1 when the new E-code scheme is active */
  t_NvxDate date;            /* 8: forecast date; written, not read */
  int16_t resultUnit;        /* 28: 1 DM, 2 EUR, 3 percent, 4 km */
  int16_t priceBasis;        /* 30: 1 dealer purchase, 2 dealer sale */
  int16_t vatMode;           /* 32: 1 without VAT, 2 with VAT */
  int16_t saMode;            /* 34: special-equipment depreciation 1, 2, 3 */
  int16_t mileageUnit;       /* 36: 1 km, 2 thousands of km */
  int16_t reserved;          /* 38: 0 */
} t_NvxVorgabe;

/* One result row; DllNvxDo returns an array of them, ordered by mileage,
 * then duration. A cell without a valid forecast has the four values 0. */
typedef struct t_NvxErgebnis {
  int16_t months;            /* 0 */
  int16_t reserved;          /* 2 */
  int32_t mileage;           /* 4: annual mileage in km */
  double dm;                 /* 8 */
  double euro;               /* 16 */
  double percent;            /* 24: of the new-vehicle list price */
  int32_t totalKm;           /* 32: at the end of the duration */
  int32_t reserved2;         /* 36 */
} t_NvxErgebnis;

/* The exports. */
int16_t DllNvxInit(const t_NvxInit* init);
/* window may be null; text is the case in the exchange format's memory form
 * (length without a terminating zero); rows and count are written on result 0
 * only; batch 1 runs without dialog, 0 through the library's dialog. */
int16_t DllNvxDo(void* window, const char* text, int32_t length, t_NvxVorgabe* options,
                 const int16_t* durations, int32_t durationCount, const int32_t* mileages,
                 int32_t mileageCount, t_NvxErgebnis** rows, int32_t* count, int32_t batch);
void DllNvxFreeMem(t_NvxErgebnis* rows);
void DllNvxExit(void);
void DllNvxGetVersion(char* buffer, int32_t size);
void DllNvxSetTraceFile(const char* path);

/* The exports' types, for the caller that binds them by name. */
typedef int16_t (*t_DllNvxInit)(const t_NvxInit*);
typedef int16_t (*t_DllNvxDo)(void*, const char*, int32_t, t_NvxVorgabe*, const int16_t*, int32_t,
                              const int32_t*, int32_t, t_NvxErgebnis**, int32_t*, int32_t);
typedef void (*t_DllNvxFreeMem)(t_NvxErgebnis*);
typedef void (*t_DllNvxExit)(void);
typedef void (*t_DllNvxGetVersion)(char*, int32_t);
typedef void (*t_DllNvxSetTraceFile)(const char*);

#ifdef __cplusplus
}
static_assert(sizeof(void*) == 8, "the contract is for 64-bit processes");
static_assert(sizeof(t_NvxInit) == 48 && offsetof(t_NvxInit, connection) == 8 &&
              offsetof(t_NvxInit, traceFile) == 40);
static_assert(sizeof(t_NvxDate) == 20);
static_assert(sizeof(t_NvxVorgabe) == 40 && offsetof(t_NvxVorgabe, date) == 8 &&
              offsetof(t_NvxVorgabe, resultUnit) == 28 && offsetof(t_NvxVorgabe, mileageUnit) == 36);
static_assert(sizeof(t_NvxErgebnis) == 40 && offsetof(t_NvxErgebnis, dm) == 8 &&
              offsetof(t_NvxErgebnis, totalKm) == 32);
#endif

#endif
