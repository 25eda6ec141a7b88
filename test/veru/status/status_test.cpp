#include "veru/status/status_conversion.h"
#include "veru/status/status_text.h"
#include "veru/string/string.h"

#include <gtest/gtest.h>

TEST(Status, FailureValuesAreSignExtendedPatterns)
{
   EXPECT_EQ((unsigned long long) error_bad_argument, 0xFFFFFFFF800007D2ull);
   EXPECT_EQ((unsigned long long) error_exception, 0xFFFFFFFF000007D0ull);
   EXPECT_EQ((unsigned long long) error_unexpected, 0xFFFFFFFF800007D0ull);
   EXPECT_TRUE(e_status(error_exception).failed());
   EXPECT_TRUE(e_status(success).succeeded());
   EXPECT_TRUE(e_status(0ll).succeeded()) << "0 is a success without a name";
}

TEST(Status, NameText)
{
   struct case_t { unsigned long long uStatus; const char * psz; };
   const case_t cases[] = {
      { 1, "estatus=success" },
      { 0, "estatus=\"succeeded status=0...\"" },
      { 2, "estatus=\"succeeded status=2...\"" },
      { 0xFFFFFFFF80000000ull, "estatus=error_failed" },
      { 0xFFFFFFFF80000014ull, "estatus=error_not_implemented" },
      { 0xFFFFFFFF8000001Dull, "estatus=error_no_factory" },
      { 0xFFFFFFFF80000049ull, "estatus=error_library_not_found" },
      { 0xFFFFFFFF800007DCull, "estatus=error_already_exists" },
      { 0xFFFFFFFF800007E2ull, "estatus=error_wrong_state" },
      { 0xFFFFFFFF80000FA1ull, "estatus=error_file_not_found" },
      { 0xFFFFFFFF80000FA2ull, "estatus=error_bad_path" },
      { 0xFFFFFFFF800007D2ull, "estatus=\"failed status=-7ffff82e...\"" },
      { 0xFFFFFFFF000007D0ull, "estatus=\"failed status=-fffff830...\"" },
      { 0x8000000000000000ull, "estatus=\"failed status=-8000000000000000...\"" },
   };
   for (const auto & c : cases)
   {
      EXPECT_STREQ(e_status_name_text(e_status((long long) c.uStatus)).c_str(), c.psz) << std::hex << c.uStatus;
   }
}

TEST(Status, StatusTextAddsTheMessageText)
{
   EXPECT_STREQ(e_status_text(e_status((long long) 0xFFFFFFFF80000FADull)).c_str(), "estatus=\"failed status=-7ffff053...\" endOfFile");
   EXPECT_STREQ(e_status_text(error_file).c_str(), "estatus=\"failed status=-7ffff060...\" genericFileError");
   EXPECT_STREQ(e_status_text(error_file_not_found).c_str(), "estatus=error_file_not_found fileNotFound");
   EXPECT_STREQ(e_status_text(e_status((long long) 0xFFFFFFFF80000FAEull)).c_str(), "estatus=\"failed status=-7ffff052...\" (missing e_status text message)");
   EXPECT_STREQ(e_status_text(e_status((long long) 0xFFFFFFFF800007DBull)).c_str(), "estatus=\"failed status=-7ffff825...\" Specified resource is already allocated.");
   EXPECT_STREQ(e_status_text(success).c_str(), "estatus=success (missing e_status text message)");
}

TEST(Status, FromWindowsError)
{
   struct case_t { unsigned int uError; enum_status estatus; };
   const case_t cases[] = {
      { 0, success }, { 183, error_already_exists }, { 1, error_file }, { 2, error_file_not_found },
      { 107, error_file_not_found }, { 3, error_bad_path }, { 123, error_bad_path }, { 125, error_bad_path }, { 267, error_bad_path }, { 4, error_too_many_open_files },
      { 5, error_access_denied }, { 999, error_access_denied }, { 193, error_invalid_file },
      { 145, error_erase_current_directory }, { 62, error_directory_full }, { 132, error_bad_seek },
      { 997, error_io }, { 32, error_sharing_violation }, { 167, error_lock_violation }, { 112, error_disk_full },
      { 38, error_end_of_file }, { 0xFFFFFFFFu, error_file },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(status_from_windows_error(c.uError), c.estatus) << "Windows error " << c.uError;
   }
}

TEST(Status, FromErrno)
{
   struct case_t { int iErrno; enum_status estatus; };
   const case_t cases[] = {
      { 0, success }, { 1, error_access_denied }, { 13, error_access_denied }, { 2, error_file_not_found },
      { 23, error_too_many_open_files }, { 5, error_io }, { 22, error_io }, { 9, error_invalid_file },
      { 17, error_already_exists }, { 20, error_not_a_directory }, { 24, error_too_many_open_files },
      { 28, error_disk_full }, { 14, error_failed }, { -1, error_failed },
   };
   for (const auto & c : cases)
   {
      EXPECT_EQ(status_from_errno(c.iErrno), c.estatus) << "errno " << c.iErrno;
   }
   EXPECT_EQ(status_from_errno_value(0), error_no_errno);
   EXPECT_EQ(status_from_errno_value(2), error_file_not_found);
}

TEST(Status, ErrnoText)
{
   EXPECT_STREQ(errno_text(0).c_str(), "(No Error)");
   EXPECT_FALSE(errno_text(2).is_empty());
   EXPECT_STRNE(errno_text(2).c_str(), "(No Error)");
}
