#include "platform/ui/ui_pdf.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFSystemError.hh>
#include <qpdf/QPDFWriter.hh>

#include "platform/os/os_file.h"
#include "platform/ui/ui_impl.h"

namespace {

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NotReadable(const std::string& path) {
  return "Die Datei " + path + " ist keine vollst\xE4ndige PDF-Datei.";
}

// Reads a PDF file as it is: no repair of a damaged cross-reference table
// (a cut file must not pass as whole), no warnings on the terminal.
bool OpenPdf(QPDF* pdf, const std::string& path, const std::string& password, std::string* error) {
  if (!FileExists(path)) {
    *error = "Die PDF-Datei " + path + " wurde nicht gefunden.";
    return false;
  }
  try {
    pdf->setAttemptRecovery(false);
    pdf->setSuppressWarnings(true);
    pdf->processFile(path.c_str(), password.empty() ? nullptr : password.c_str());
    return true;
  } catch (const std::exception&) {
    *error = NotReadable(path);
    return false;
  }
}

bool CheckWhole(const std::string& path, const std::string& password, int* pages, std::string* error) {
  QPDF pdf;
  if (!OpenPdf(&pdf, path, password, error)) return false;
  try {
    const int count = static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
    if (pdf.anyWarnings() || count == 0) {
      *error = NotReadable(path);
      return false;
    }
    if (pages != nullptr) *pages = count;
    return true;
  } catch (const std::exception&) {
    *error = NotReadable(path);
    return false;
  }
}

// Writes the document into a temporary file beside path, reads it back and
// puts it in place of path. setup configures the writer (encryption).
bool WriteWhole(QPDF* pdf, const std::string& path, const std::string& password,
                const std::function<void(QPDFWriter&)>& setup, std::string* error) {
  std::string temp;
  int err = ui_PdfTempBeside(path, &temp);
  if (err != 0) {
    *error = ui_PdfWriteError(path, err);
    return false;
  }
  bool made = true;
  std::FILE* file = std::fopen(temp.c_str(), "wb");
  if (file == nullptr) {
    err = errno;
  } else {
    try {
      QPDFWriter writer(*pdf, temp.c_str(), file, false);
      if (setup) setup(writer);
      errno = 0;
      writer.write();
      // A short write leaves only the stream's error flag (the writer goes on).
      if (std::fflush(file) != 0 || std::ferror(file) != 0 || ::fsync(::fileno(file)) != 0)
        err = errno != 0 ? errno : EIO;
    } catch (const QPDFSystemError& e) {
      err = e.getErrno() != 0 ? e.getErrno() : EIO;
    } catch (const std::exception&) {
      made = false;
    }
    if (std::fclose(file) != 0 && err == 0) err = errno;
  }
  if (!made || err != 0) {
    ::unlink(temp.c_str());
    *error = made ? ui_PdfWriteError(path, err)
                  : "Die PDF-Datei " + path +
                        " konnte nicht erzeugt werden; die bisherige Datei bleibt unver\xE4ndert.";
    return false;
  }
  std::string unused;
  if (!CheckWhole(temp, password, nullptr, &unused)) {
    ::unlink(temp.c_str());
    *error = ui_PdfWriteError(path, EIO);
    return false;
  }
  err = ui_PdfCommit(temp, path);
  if (err != 0) *error = ui_PdfWriteError(path, err);
  return err == 0;
}

QPDFObjectHandle InfoText(const String& text) {
  const QByteArray utf8 = ui_ToQt(text).toUtf8();
  return QPDFObjectHandle::newUnicodeString(std::string(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

}  // namespace

ui_PdfSettings& ui_PdfPrinterSettings() {
  static ui_PdfSettings settings;
  return settings;
}

std::string ui_PdfNextFile(const String& jobName) {
  const ui_PdfSettings& s = ui_PdfPrinterSettings();
  if ((s.options & PDF_OPT_USEFILENAME) != 0 && !s.fileName.empty()) return s.fileName;
  std::string name(jobName.Std());
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) c = '_';
  if (name.empty()) name = "print";
  std::string dir = s.directory.empty() ? std::string(".") : s.directory;
  if (dir.back() != '/') dir += '/';
  return dir + name + ".pdf";
}

int ui_PdfTempBeside(const std::string& path, std::string* temp) {
  return os_CreateTempFile(FolderOf(path), ".kxpdf-", ".tmp", temp);
}

int ui_PdfCommit(const std::string& temp, const std::string& path) {
  struct stat old {};
  mode_t mode = 0;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  int err = 0;
  const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0 || ::fchmod(fd, mode) != 0 || ::fsync(fd) != 0) err = errno;
  if (fd >= 0) ::close(fd);
  if (err == 0 && std::rename(temp.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    ::unlink(temp.c_str());
    return err;
  }
  // The rename itself lasts only once the folder is synced.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    (void)::fsync(dir);
    ::close(dir);
  }
  return 0;
}

std::string ui_PdfWriteError(const std::string& path, int err) {
  std::string reason;
  switch (err) {
    case EACCES:
    case EPERM: reason = "Keine Berechtigung, in den Ordner zu schreiben."; break;
    case EROFS: reason = "Der Datentr\xE4ger ist schreibgesch\xFCtzt."; break;
    case ENOSPC:
    case EDQUOT: reason = "Auf dem Datentr\xE4ger ist kein Platz mehr."; break;
    case EFBIG: reason = "Die Datei w\xE4re gr\xF6\xDF" "er als erlaubt."; break;
    case ENOENT:
    case ENOTDIR: reason = "Der Ordner existiert nicht."; break;
    case EISDIR: reason = "Unter diesem Namen steht ein Ordner."; break;
    case EIO: reason = "Die geschriebene Datei ist nicht vollst\xE4ndig."; break;
    default: reason = "Systemfehler " + std::to_string(err) + "."; break;
  }
  return "Die PDF-Datei " + path + " konnte nicht geschrieben werden. " + reason +
         " Die bisherige Datei bleibt unver\xE4ndert.";
}

bool ui_PdfCheck(const std::string& path, int* pages, std::string* error) {
  return CheckWhole(path, std::string(), pages, error);
}

bool ui_PdfAppend(const std::string& path, const std::string& part, std::string* error) {
  QPDF target, source;
  if (!OpenPdf(&target, path, std::string(), error) || !OpenPdf(&source, part, std::string(), error)) return false;
  try {
    QPDFPageDocumentHelper pages(target);
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(source).getAllPages())
      pages.addPage(page, false);  // a page of another file is copied with everything it uses
  } catch (const std::exception&) {
    *error = NotReadable(part);
    return false;
  }
  // An encrypted target keeps its encryption (the writer copies it).
  return WriteWhole(&target, path, std::string(), nullptr, error);
}

ui_PdfDocument::ui_PdfDocument() = default;
ui_PdfDocument::~ui_PdfDocument() = default;

bool ui_PdfDocument::Open(const std::string& path) {
  m_pdf = std::make_unique<QPDF>();
  m_overlayPdf.reset();
  m_path.clear();
  m_hasInfo = m_encrypt = false;
  m_overlay.clear();
  m_error.clear();
  if (!OpenPdf(m_pdf.get(), path, std::string(), &m_error)) {
    m_pdf.reset();
    return false;
  }
  m_path = path;
  return true;
}

bool ui_PdfDocument::Overlay(const std::string& otherPath) {
  if (!m_pdf) {
    m_error = "Es ist keine PDF-Datei ge\xF6" "ffnet.";
    return false;
  }
  if (!FileExists(otherPath)) {
    m_error = "Die PDF-Datei " + otherPath + " wurde nicht gefunden.";
    return false;
  }
  m_overlay = otherPath;
  return true;
}

bool ui_PdfDocument::Encrypt(const std::string& ownerPassword, const std::string& userPassword,
                             std::int32_t permissions) {
  if (!m_pdf || ownerPassword.empty()) {
    m_error = !m_pdf ? "Es ist keine PDF-Datei ge\xF6" "ffnet." : "Es ist kein Besitzerkennwort angegeben.";
    return false;
  }
  m_encrypt = true;
  m_owner = ownerPassword;
  m_user = userPassword;
  m_permissions = permissions;
  return true;
}

// The trailer's information dictionary, made when the file has none.
bool ui_PdfDocument::ApplyInfo() {
  QPDFObjectHandle trailer = m_pdf->getTrailer();
  QPDFObjectHandle info = trailer.getKey("/Info");
  if (!info.isDictionary()) {
    info = m_pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
    trailer.replaceKey("/Info", info);
  }
  info.replaceKey("/Title", InfoText(m_title));
  info.replaceKey("/Subject", InfoText(m_subject));
  info.replaceKey("/Author", InfoText(m_author));
  info.replaceKey("/Creator", InfoText(m_creator));
  info.replaceKey("/Producer", InfoText(String("kx")));
  return true;
}

// The other file's first page becomes a form drawn over each page, fitted
// into the page's trim box. The other file stays open until the document is
// written: the copied form's content is read from it then.
bool ui_PdfDocument::ApplyOverlay() {
  m_overlayPdf = std::make_unique<QPDF>();
  if (!OpenPdf(m_overlayPdf.get(), m_overlay, std::string(), &m_error)) return false;
  std::vector<QPDFPageObjectHelper> stamp = QPDFPageDocumentHelper(*m_overlayPdf).getAllPages();
  if (stamp.empty()) {
    m_error = NotReadable(m_overlay);
    return false;
  }
  const QPDFObjectHandle form = m_pdf->copyForeignObject(stamp.front().getFormXObjectForPage());
  for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*m_pdf).getAllPages()) {
    QPDFObjectHandle resources = page.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
      resources = QPDFObjectHandle::newDictionary();
      page.getObjectHandle().replaceKey("/Resources", resources);
    }
    int suffix = 0;
    const std::string name = resources.getUniqueResourceName("/Fx", suffix);
    const std::string content = page.placeFormXObject(form, name, page.getTrimBox().getArrayAsRectangle());
    if (content.empty()) continue;
    if (!resources.getKey("/XObject").isDictionary())
      resources.replaceKey("/XObject", QPDFObjectHandle::newDictionary());
    resources.getKey("/XObject").replaceKey(name, form);
    page.addPageContents(QPDFObjectHandle::newStream(m_pdf.get(), "q\n"), true);
    page.addPageContents(QPDFObjectHandle::newStream(m_pdf.get(), "\nQ\n" + content), false);
  }
  return true;
}

bool ui_PdfDocument::Save(const std::string& path) {
  if (!m_pdf) {
    m_error = "Es ist keine PDF-Datei ge\xF6" "ffnet.";
    return false;
  }
  try {
    if (m_hasInfo && !ApplyInfo()) return false;
    if (!m_overlay.empty() && !ApplyOverlay()) return false;
  } catch (const std::exception&) {
    m_error = NotReadable(m_path);
    return false;
  }
  std::function<void(QPDFWriter&)> setup;
  if (m_encrypt) {
    setup = [this](QPDFWriter& writer) {
      const auto has = [this](std::int32_t bit) { return (m_permissions & bit) != 0; };
      const qpdf_r3_print_e print = !has(4) ? qpdf_r3p_none : has(2048) ? qpdf_r3p_full : qpdf_r3p_low;
      writer.setR6EncryptionParameters(m_user.c_str(), m_owner.c_str(), has(512), has(16), has(1024), has(32),
                                       has(256), has(8), print, true);
    };
  }
  return WriteWhole(m_pdf.get(), path, m_encrypt ? m_user : std::string(), setup, &m_error);
}
