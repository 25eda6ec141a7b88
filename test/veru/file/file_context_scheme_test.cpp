#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/file/open_flags.h"
#include "veru/file/thread_archive.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/payload/payload_array.h"
#include "veru/payload/payload_kind.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>


namespace
{


   // Records the web addresses asked for, and keeps the flag words the local opener got.
   class scheme_recording_file_context :
      public ::file_context
   {
   public:

      std::vector < std::string > m_straHttp;
      std::vector < unsigned int > m_uaLocalFlags;
      std::vector < std::string > m_straLocal;

      ::pointer < ::file::file > http_get_file(const ::file::path & path, unsigned int eopen) override
      {
         m_straHttp.push_back(path.c_str());
         return {};
      }

      ::pointer < ::file::file > get_local_file(const ::file::path & path, unsigned int eopen, ::pointer < ::file::exception > * pexception) override
      {
         m_straLocal.push_back(path.c_str());
         m_uaLocalFlags.push_back(eopen);
         return ::file_context::get_local_file(path, eopen, pexception);
      }

   };


   ::pointer < scheme_recording_file_context > new_scheme_context()
   {

      return ::pointer < scheme_recording_file_context >::adopt(new scheme_recording_file_context());

   }


   std::string bytes_in(const std::filesystem::path & path)
   {

      std::ifstream stream(path, std::ios::binary);

      std::stringstream stringstream;

      stringstream << stream.rdbuf();

      return stringstream.str();

   }


   std::string bytes_of_memory(const ::memory & memory)
   {

      return memory.size() > 0 ? std::string((const char *) memory.data(), (size_t) memory.size()) : std::string();

   }


} // namespace


TEST(FileContextSigned, SignatureOfTheExtensions)
{

   auto pcontext = new_scheme_context();

   auto memory = pcontext->_005SignedMemory(::file::path("a/b.tar.gz"));

   EXPECT_EQ(bytes_of_memory(memory), std::string("\0\0\0\0\0\1\1\1\1\1tar.gz\1\1\1\1\1\0\0\0\0\0", 26));

   auto memoryTxt = pcontext->_005SignedMemory(::file::path("a/Notes.TXT"));

   EXPECT_EQ(bytes_of_memory(memoryTxt).substr(10, 3), "txt");

   try
   {

      pcontext->_005SignedMemory(::file::path("a/b"));

      FAIL() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "file_context::_005SignedMemory Cannot open file as _005SignedMemory. It doesn't have file extension.");

   }

}


TEST(FileContextSigned, SignedTextReadsBackAndAPathWithoutExtensionLeavesTheFileAlone)
{

   temporary_folder folder("fc_signed_");

   auto pcontext = new_scheme_context();

   pcontext->put_signed_text(folder.path("s.hvnx"), "payload");

   EXPECT_EQ(bytes_of_memory(pcontext->as_signed_memory(folder.path("s.hvnx"))), "payload");

   pcontext->put_signed_string(folder.path("s.hvnx"), "second");

   EXPECT_EQ(bytes_of_memory(pcontext->as_signed_memory(folder.path("s.hvnx"))), "second");

   folder.write("noext", "precious");

   EXPECT_THROW(pcontext->put_signed_text(folder.path("noext"), "x"), ::exception);

   EXPECT_EQ(bytes_in(folder.m_path / "noext"), "precious");

   folder.write("short.hvnx", "abc");

   EXPECT_THROW(pcontext->as_signed_memory(folder.path("short.hvnx")), ::exception);

}


TEST(FileContextRead, BlocksAndBeginningsAreClippedAndMissingFilesQuiet)
{

   temporary_folder folder("fc_block_");

   folder.write("fifty.bin", std::string(10, 'a') + std::string(40, 'b'));

   folder.write("five.bin", "12345");

   auto pcontext = new_scheme_context();

   char buffer[100] = {};

   EXPECT_EQ(pcontext->read_block(folder.path("fifty.bin"), buffer, 10, 100, true), 40);

   EXPECT_EQ(std::string(buffer, 40), std::string(40, 'b'));

   EXPECT_EQ(pcontext->read_block(folder.path("missing.bin"), buffer, 0, 10, true), -1);

   EXPECT_THROW(pcontext->read_block(folder.path("missing.bin"), buffer, 0, 10, false), ::exception);

   EXPECT_EQ(bytes_of_memory(pcontext->beginning_as_memory(folder.path("five.bin"), 8, true)), "12345");

   EXPECT_EQ(pcontext->beginning_as_memory(folder.path("missing.bin"), 8, true).size(), 0);

   // Nothing lies before the start; past the end lies nothing to read.
   struct block_case { long long iStart; long long iCount; long long iExpected; const char * pszBytes; };

   const block_case blocks[] =
   {
      { -1, 3, -1, "" },
      { LLONG_MIN, 3, -1, "" },
      { LLONG_MIN + 1, 3, -1, "" },
      { 5, 3, 0, "" },
      { LLONG_MAX, 3, 0, "" },
      { 1, LLONG_MIN, 0, "" },
      { 1, LLONG_MAX, 4, "2345" },
      { 4, 3, 1, "5" },
   };

   for (const auto & block : blocks)
   {

      char bytes[8] = {};

      EXPECT_EQ(pcontext->read_block(folder.path("five.bin"), bytes, block.iStart, block.iCount, true), block.iExpected) << block.iStart << " " << block.iCount;

      EXPECT_STREQ(bytes, block.pszBytes) << block.iStart << " " << block.iCount;

   }

   // A beginning far longer than the file takes what the file holds.
   for (long long iSize : { 1LL << 40, LLONG_MAX })
   {

      EXPECT_EQ(bytes_of_memory(pcontext->beginning_as_memory(folder.path("five.bin"), iSize, true)), "12345") << iSize;

   }

   EXPECT_EQ(pcontext->beginning_as_memory(folder.path("five.bin"), -1, true).size(), 0);

   // No file to read is a failure, not an empty result.
   EXPECT_THROW(pcontext->as_memory(folder.path("missing.bin")), ::exception);

}


TEST(FileContextWrite, LineEndsBecomeCrLfAndEmptyTextsEmptyFiles)
{

   temporary_folder folder("fc_write_");

   auto pcontext = new_scheme_context();

   pcontext->put_text_crlf(folder.path("crlf.txt"), "a\nb\r\nc\rd\n\re");

   EXPECT_EQ(bytes_in(folder.m_path / "crlf.txt"), "a\r\nb\r\nc\r\nd\r\ne");

   pcontext->put_text_crlf(folder.path("crlf.txt"), "");

   EXPECT_EQ(bytes_in(folder.m_path / "crlf.txt"), "");

   pcontext->put_text_utf8(folder.path("bom.txt"), "");

   EXPECT_EQ(bytes_in(folder.m_path / "bom.txt"), "\xEF\xBB\xBF");

   pcontext->put_text_utf8(folder.path("bom.txt"), "a\nb");

   EXPECT_EQ(bytes_in(folder.m_path / "bom.txt"), "\xEF\xBB\xBF" "a\r\nb");

   ::string_array straLines;

   straLines.add("a");

   straLines.add("");

   for (bool bByteOrderMark : { true, false })
   {

      pcontext->put_lines_with_bom(folder.path("lines.txt"), straLines, bByteOrderMark);

      EXPECT_EQ(bytes_in(folder.m_path / "lines.txt"), std::string(bByteOrderMark ? "\xEF\xBB\xBF" : "") + "a\r\n\r\n") << bByteOrderMark;

   }

   auto psource = ::pointer < ::memory_file >::adopt(new ::memory_file("moved bytes", 11));

   auto pdestination = ::pointer < ::memory_file >::adopt(new ::memory_file());

   pcontext->transfer(pdestination, psource);

   EXPECT_EQ(bytes_of_memory(*pdestination->get_memory()), "moved bytes");

   auto preader = ::pointer < ::memory_file >::adopt(new ::memory_file("from a reader", 13));

   preader->translate(5, ::file::seek_begin);

   pcontext->put_from_reader(folder.path("bom.txt"), preader);

   EXPECT_EQ(bytes_in(folder.m_path / "bom.txt"), "a reader") << "what the reader has left, in place of the old bytes";

   pcontext->append_text(folder.path("new/sub/app.txt"), "one");

   pcontext->append_text(folder.path("new/sub/app.txt"), "two");

   EXPECT_EQ(bytes_in(folder.m_path / "new/sub/app.txt"), "onetwo");

   pcontext->put_text(folder.path("new/sub/app.txt"), "x");

   EXPECT_EQ(bytes_in(folder.m_path / "new/sub/app.txt"), "x");

   EXPECT_STREQ(pcontext->as_string(folder.path("new/sub/app.txt")).c_str(), "x");

   pcontext->put_text(folder.path("new/sub/app.txt"), "");

   EXPECT_EQ(bytes_in(folder.m_path / "new/sub/app.txt"), "") << "an empty text empties the file";

}


TEST(FileContextRead, KindsOfLocalFilesAndFolders)
{

   temporary_folder folder("fc_kinds_");

   folder.write("a.txt", "a");

   auto pcontext = new_scheme_context();

   EXPECT_TRUE(pcontext->is_file(folder.path("a.txt")));

   EXPECT_FALSE(pcontext->is_file(folder.path())) << "a folder is no file";

   EXPECT_FALSE(pcontext->is_file(folder.path("missing.txt")));

   EXPECT_EQ(pcontext->get_type(folder.path("a.txt"), 0), (unsigned int) ::file::e_type_file);

   EXPECT_EQ(pcontext->safe_get_type(folder.path(), 0), (unsigned int) ::file::e_type_directory);

   folder.write("b.zip", "PK");

   ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, true);

   bool bStatusThrown = false;

   try
   {

      pcontext->get_scheme_type(folder.path("b.zip:member.txt"), 0);

   }
   catch (::enum_status)
   {

      bStatusThrown = true;

   }

   EXPECT_TRUE(bStatusThrown) << "a member of an archive that is there";

   EXPECT_EQ(pcontext->get_scheme_type(folder.path("c.zip:member.txt"), 0), (unsigned int) ::file::e_type_doesnt_exist);

   ::set_thread_flag_bit(THREAD_ARCHIVE_FLAG_BIT, false);

}


TEST(FileContextRead, JsonAndNetworkPayloads)
{

   temporary_folder folder("fc_json_");

   folder.write("blank.json", " \r\n\t ");

   folder.write("list.json", "[1, 2]");

   folder.write("bad.network_payload", "{\"a\" : ");

   auto pcontext = new_scheme_context();

   EXPECT_EQ(pcontext->as_json(folder.path("blank.json")).get_type(), ::e_payload_new);

   EXPECT_EQ(pcontext->as_json(folder.path("list.json")).get_payload_array().get_count(), 2);

   auto payload = pcontext->as_network_payload(folder.path("bad.network_payload"));

   EXPECT_EQ(payload.get_type(), ::e_payload_atom);

}


TEST(FileContextOpen, DispatchesByScheme)
{

   temporary_folder folder("fc_open_");

   folder.write("a.txt", "local");

   auto pcontext = new_scheme_context();

   auto pfileHeld = ::pointer < ::memory_file >::adopt(new ::memory_file());

   EXPECT_EQ(pcontext->open_file(::payload((::particle *) pfileHeld.m_p), 0).m_p, (::file::file *) pfileHeld.m_p);

   ::string strLocal(folder.path("a.txt"));

   unsigned int eopen = ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary;

   ::pointer < ::file::file > pfileUrl;

   try
   {

      pfileUrl = pcontext->open_file(::payload(::string("file:///") + strLocal), eopen);

   }
   catch (const ::exception & exception)
   {

      FAIL() << exception.m_strMessage.c_str();

   }

   ASSERT_TRUE(pfileUrl);

   EXPECT_STREQ(pfileUrl->read_all_text().c_str(), "local");

   EXPECT_EQ(eopen, (unsigned int) (::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary)) << "the caller's word is unchanged";

   ::pointer < ::file::file > pfileUpper;

   try
   {

      pfileUpper = pcontext->open_file(::payload(::string("FILE://") + strLocal), eopen);

   }
   catch (const ::exception & exception)
   {

      FAIL() << exception.m_strMessage.c_str();

   }

   ASSERT_TRUE(pfileUpper);

   EXPECT_STREQ(pfileUpper->read_all_text().c_str(), "local");

   auto pfileEmpty = pcontext->open_file(::payload(::string()), ::file::e_open_fail_if_empty | ::file::e_open_no_exception);

   ASSERT_TRUE(pfileEmpty);

   EXPECT_EQ(pfileEmpty->m_estatus.as_i64(), (long long) (int) 0x80000FB1);

   auto pfileMissing = pcontext->get_reader(folder.path("missing.txt"));

   ASSERT_TRUE(pfileMissing);

   EXPECT_LT(pfileMissing->m_estatus.as_i64(), 0);

   pcontext->open_file(::payload(::string("https://example.com/x")), ::file::e_open_read);

   ASSERT_EQ(pcontext->m_straHttp.size(), 1u);

   EXPECT_EQ(pcontext->m_straHttp[0], "https://example.com/x");

}


TEST(FileContextOpen, LocatorFilesAreFollowedOnlyWhenAskedAndOnlyToTheWeb)
{

   temporary_folder folder("fc_locator_");

   folder.write("site.uniform_resource_locator", "  http://x/y \n");

   folder.write("ftp.uniform_resource_locator", "ftp://x");

   auto pcontext = new_scheme_context();

   unsigned int eopenFollow = ::file::e_open_read | ::file::e_open_follow_locator;

   pcontext->open_file(folder.path("site.uniform_resource_locator"), ::file::e_open_read);

   EXPECT_TRUE(pcontext->m_straHttp.empty()) << "not followed unless asked";

   pcontext->open_file(folder.path("site.uniform_resource_locator"), eopenFollow);

   ASSERT_EQ(pcontext->m_straHttp.size(), 1u);

   EXPECT_EQ(pcontext->m_straHttp[0], "http://x/y");

   try
   {

      pcontext->open_file(folder.path("ftp.uniform_resource_locator"), eopenFollow);

      FAIL() << "no exception";

   }
   catch (const ::exception & exception)
   {

      EXPECT_STREQ(exception.m_strMessage.c_str(), "Currently can only handle http and https in uniform_resource_locator files.");

   }

   // A locator that did not open is handed back as it is, never read.
   auto pfileMissing = pcontext->open_file(folder.path("gone.uniform_resource_locator"), eopenFollow | ::file::e_open_no_exception);

   ASSERT_TRUE(pfileMissing);

   EXPECT_LT(pfileMissing->m_estatus.as_i64(), 0);

}


TEST(FileContextSafe, SafeReadsNeverThrow)
{

   temporary_folder folder("fc_safe_");

   folder.write("a.txt", "a\n");

   auto pcontext = new_scheme_context();

   EXPECT_STREQ(pcontext->safe_get_string(folder.path("missing.txt")).c_str(), "");

   EXPECT_STREQ(pcontext->safe_get_string(::payload(::string())).c_str(), "");

   EXPECT_STREQ(pcontext->safe_get_string(::payload(::string("data:text/plain,abc"))).c_str(), "") << "an opener that gives no file";

   ::memory memoryKept;

   memoryKept.assign("old", 3);

   pcontext->safe_get_memory(folder.path("missing.txt"), memoryKept);

   EXPECT_EQ(bytes_of_memory(memoryKept), "old") << "a file that does not open leaves the memory as it was";

   auto stra = pcontext->safe_get_lines(folder.path("a.txt"));

   ASSERT_EQ(stra.get_count(), 2);

   EXPECT_STREQ(stra[0].c_str(), "a");

   EXPECT_STREQ(stra[1].c_str(), "");

   auto straMissing = pcontext->safe_get_lines(folder.path("missing.txt"));

   ASSERT_EQ(straMissing.get_count(), 1);

   EXPECT_STREQ(straMissing[0].c_str(), "");

}
