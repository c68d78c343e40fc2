#include "base/sb_kernel.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "base/sb_proc.h"
#include "platform/os/os_process.h"
#include "platform/tools/resstr.h"
#include "platform/ui/ui_box.h"
#include "sema_testutil.h"

namespace fs = std::filesystem;

namespace {

// Standard input replaced by a pipe while it lives, so that a kernel program
// started meanwhile (a private copy of cat) runs until it is ended, or until
// the pipe closes at the end of the test.
class StdinPipe {
 public:
  StdinPipe() {
    int p[2];
    if (pipe(p) != 0) return;
    m_saved = dup(0);
    dup2(p[0], 0);
    close(p[0]);
    m_write = p[1];
  }
  ~StdinPipe() {
    dup2(m_saved, 0);
    close(m_saved);
    close(m_write);
  }
  StdinPipe(const StdinPipe&) = delete;
  StdinPipe& operator=(const StdinPipe&) = delete;

 private:
  int m_saved = -1;
  int m_write = -1;
};

class SbKernelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(res_LoadResourceLibrary(KX_SOURCE_DIR "/resources/kx_de", &error)) << error;
    ui_ClearBoxLog();
    m_oldKernel = cv2_sTbKernelName;
    m_oldCdHost = cv2_sCdHost;
    m_oldDiskHost = cv2_sDiskHost;
    cv2_sTbKernelName = "";
    cv2_sCdHost = "";
    cv2_sDiskHost = "";
  }
  void TearDown() override {
    cv2_sTbKernelName = m_oldKernel;
    cv2_sCdHost = m_oldCdHost;
    cv2_sDiskHost = m_oldDiskHost;
  }
  // A kernel program of its own: a copy of cat in the test's folder.
  std::string Kernel() {
    const fs::path dir = m_sema.Dir() / "tbk";
    fs::create_directories(dir);
    const fs::path kernel = dir / "tbkernel";
    fs::copy_file(os_CanonicalPath("/bin/cat"), kernel, fs::copy_options::overwrite_existing);
    return kernel.string();
  }
  std::vector<std::string> KernelTrace() const {
    std::vector<std::string> texts;
    for (const TraceLine& l : m_sema.TraceLines()) {
      if (l.name.find("sb_kernel.cp") != std::string::npos) texts.push_back(l.text);
    }
    return texts;
  }

  SemaFolder m_sema;
  String m_oldKernel, m_oldCdHost, m_oldDiskHost;
};

TEST_F(SbKernelTest, EmbeddedDatabaseHasNothingToStartButIsCounted) {
  m_sema.WriteTbwin("[TBWIN]\nTBKERNEL=4\n");
  EXPECT_EQ(RC_OK, IN_StartTBK());
  EXPECT_TRUE(OsSemaphore::Exists("TBKERNEL_00004"));
  Peer other(m_sema.Tbwin(), "");
  EXPECT_EQ(RC_OK, other.Ask("start"));

  // The first to stop lets go of its unit only; the last one's stop leaves no
  // holder, although the first program still runs.
  EXPECT_EQ(RC_OK, IN_StopTBK());
  EXPECT_TRUE(OsSemaphore::Exists("TBKERNEL_00004"));
  EXPECT_EQ(RC_OK, other.Ask("stop"));
  EXPECT_FALSE(OsSemaphore::Exists("TBKERNEL_00004"));
  EXPECT_TRUE(ui_BoxLog().empty());
}

TEST_F(SbKernelTest, FirstProgramStartsTheKernelAndTheLastEndsIt) {
  StdinPipe input;
  const std::string kernel = Kernel();
  cv2_sTbKernelName = kernel;
  m_sema.WriteTbwin("[TBWIN]\nTBKERNEL=4\n[TBCV2]\nTBKERNEL_TIMEOUT=2\n");
  ut_TraceWord = 1;
  EXPECT_EQ(RC_OK, IN_StartTBK());
  ut_TraceWord = 0;
  EXPECT_EQ(1, CountProc(kernel.c_str(), false));
  const std::vector<std::string> started = {
      "IN_StartTBK() Entry",
      "CdHost = <>",
      "DiskHost = <>",
      "TBK = <" + kernel + ">",
      "TBHOME = <" + fs::path(kernel).parent_path().string() + ">",
      "IN_StartTBK() Exit nRC = 0",
  };
  EXPECT_EQ(KernelTrace(), started);

  Peer other(m_sema.Tbwin(), kernel);
  EXPECT_EQ(RC_OK, other.Ask("start"));
  EXPECT_EQ(1, CountProc(kernel.c_str(), false));  // not started twice

  EXPECT_EQ(RC_OK, IN_StopTBK());
  EXPECT_EQ(1, CountProc(kernel.c_str(), false));  // still in use by the other program
  EXPECT_EQ(RC_OK, other.Ask("stop"));
  EXPECT_EQ(0, CountProc(kernel.c_str(), false));
  EXPECT_FALSE(OsSemaphore::Exists("TBKERNEL_00004"));
}

// A program that finds another one starting or stopping the kernel waits
// until that one is done, so that the kernel is started once.
TEST_F(SbKernelTest, StartWaitsWhileAnotherProgramStartsOrStops) {
  StdinPipe input;
  const std::string kernel = Kernel();
  cv2_sTbKernelName = kernel;
  m_sema.WriteTbwin("[TBWIN]\nTBKERNEL=4\n[TBCV2]\nTBKERNEL_TIMEOUT=20\n");
  OsSemaphore section;  // as another program inside its start
  ASSERT_EQ(0, section.Open("TBKERNEL_00004_START", 1, 1, nullptr));
  ASSERT_TRUE(section.TryTake());

  Peer other(m_sema.Tbwin(), kernel);
  ASSERT_TRUE(other.Send("start"));
  usleep(300 * 1000);
  EXPECT_EQ(0, CountProc(kernel.c_str(), false));
  EXPECT_FALSE(OsSemaphore::Exists("TBKERNEL_00004"));
  section.Close();
  EXPECT_EQ(RC_OK, other.Answer());
  EXPECT_EQ(1, CountProc(kernel.c_str(), false));
  EXPECT_EQ(RC_OK, other.Ask("stop"));
  EXPECT_EQ(0, CountProc(kernel.c_str(), false));
}

TEST_F(SbKernelTest, MultiplexerNeedsNoKernelButStopEndsStrayKernels) {
  StdinPipe input;
  const std::string kernel = Kernel();
  cv2_sTbKernelName = kernel;
  m_sema.WriteTbwin("[TBWIN]\nSERVICENAME=tbwin_cv2mux32\n[TBCV2]\nTBKERNEL_TIMEOUT=0\n");
  EXPECT_EQ(RC_OK, IN_StartTBK());
  EXPECT_EQ(0, CountProc(kernel.c_str(), false));
  EXPECT_FALSE(OsSemaphore::Exists("TBKERNEL_00000"));

  // Two kernels left running by others: with a time-out of 0 both are ended
  // without waiting.
  OsChild a, b;
  ASSERT_EQ(0, os_StartProcess(kernel, {}, "", &a));
  ASSERT_EQ(0, os_StartProcess(kernel, {}, "", &b));
  ASSERT_EQ(2, CountProc(kernel.c_str(), false));
  EXPECT_EQ(RC_OK, IN_StopTBK());
  EXPECT_EQ(0, CountProc(kernel.c_str(), false));
  int code;
  os_WaitProcess(&a, -1, &code);
  os_WaitProcess(&b, -1, &code);
}

TEST_F(SbKernelTest, DatabaseServerUsesNoKernel) {
  cv2_sTbKernelName = Kernel();
  cv2_sCdHost = "dbhost";
  cv2_sDiskHost = "dbhost";
  m_sema.WriteTbwin("[TBWIN]\nTBKERNEL=4\n");
  ut_TraceWord = 1;
  EXPECT_EQ(RC_OK, IN_StartTBK());
  EXPECT_EQ(RC_OK, IN_StopTBK());
  ut_TraceWord = 0;
  EXPECT_EQ(0, CountProc(cv2_sTbKernelName.GetStr(), false));
  EXPECT_FALSE(OsSemaphore::Exists("TBKERNEL_00004"));
  const std::vector<std::string> expected = {
      "IN_StartTBK() Entry",
      "CdHost = <dbhost>",
      "DiskHost = <dbhost>",
      "IN_StartTBK() Exit nRC = 0",
      "cv2_Application::StopTBK() Entry",
      "cv2_Application::StopTBK() Exit RC=0",
  };
  EXPECT_EQ(KernelTrace(), expected);
}

TEST_F(SbKernelTest, KernelThatCannotStartFailsButIsStillCounted) {
  cv2_sTbKernelName = (m_sema.Dir() / "missing" / "tbkernel").string();
  m_sema.WriteTbwin("[TBWIN]\nTBKERNEL=4\n");
  EXPECT_EQ(RC_FAIL, IN_StartTBK());
  EXPECT_TRUE(OsSemaphore::Exists("TBKERNEL_00004"));
  EXPECT_EQ(RC_OK, IN_StopTBK());
  EXPECT_FALSE(OsSemaphore::Exists("TBKERNEL_00004"));
}

}  // namespace
