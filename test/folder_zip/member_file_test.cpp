#include "zip_test_support.h"

#include "folder_zip/file.h"
#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <thread>


namespace
{


   const std::string g_strTen = "0123456789";


   ::pointer < ::file::file > ten_byte_member(::pointer < traced_zip_folder > & pfolder)
   {
      pfolder = open_zip_folder(zip_bytes_of({ { "ten.bin", g_strTen }, { "other.bin", "OTHER-DATA" } }));
      return pfolder->get_file("ten.bin");
   }


} // namespace


TEST(ZipMemberFile, Read_ReturnsTheMemberThenZero)
{
   ::pointer < traced_zip_folder > pfolder;
   auto pfile = ten_byte_member(pfolder);
   ASSERT_TRUE(pfile);
   EXPECT_EQ(pfile->get_position(), 0);
   EXPECT_EQ(pfile->remaining_size(), 10);
   char buffer[4096];
   EXPECT_EQ(pfile->read(buffer, sizeof(buffer)), 10);
   EXPECT_EQ(std::string(buffer, 10), g_strTen);
   EXPECT_EQ(pfile->read(buffer, sizeof(buffer)), 0);
   EXPECT_TRUE(pfile->has_own_storage());
   pfile->m_path = "named";
   pfile->close();
   EXPECT_TRUE(pfile->m_path.is_empty()) << "close forgets the name";
   EXPECT_TRUE(pfile->is_opened());
   EXPECT_THROW(pfolder->open(memory_file_of("not an archive"), 2), ::exception);
   EXPECT_FALSE(pfile->is_opened()) << "the folder holds no archive any more";
}


TEST(ZipMemberFile, Seek_RereadsAndClampsToTheMember)
{
   struct case_t { memsize iFirstRead; memsize iOffset; ::file::enum_seek eseek; memsize iPosition; const char * pszNext; };
   for (auto & c : {
      case_t{ 0, -4, ::file::seek_end, 6, "6789" },
      case_t{ 0, 0, ::file::seek_end, 10, "" },
      case_t{ 8, 3, ::file::seek_begin, 3, "3456789" },
      case_t{ 2, 3, ::file::seek_current, 5, "56789" },
      case_t{ 0, 100, ::file::seek_begin, 10, "" },
      case_t{ 5, -1, ::file::seek_begin, 0, "0123456789" },
      case_t{ 2, LLONG_MAX, ::file::seek_current, 10, "" },
      case_t{ 0, LLONG_MAX, ::file::seek_end, 10, "" },
      case_t{ 5, LLONG_MIN, ::file::seek_current, 0, "0123456789" },
      case_t{ 5, LLONG_MIN, ::file::seek_end, 0, "0123456789" } })
   {
      ::pointer < traced_zip_folder > pfolder;
      auto pfile = ten_byte_member(pfolder);
      char buffer[16];
      pfile->read(buffer, c.iFirstRead);
      pfile->translate(c.iOffset, c.eseek);
      EXPECT_EQ(pfile->get_position(), c.iPosition) << c.iOffset << " from " << c.eseek;
      auto iRead = pfile->read(buffer, 10);
      EXPECT_EQ(std::string(buffer, (size_t) iRead), c.pszNext) << c.iOffset << " from " << c.eseek;
   }
}


TEST(ZipMemberFile, InvalidOriginAndWrites_RaiseAndLeaveThePosition)
{
   ::pointer < traced_zip_folder > pfolder;
   auto pfile = ten_byte_member(pfolder);
   char buffer[4];
   pfile->read(buffer, 4);
   try
   {
      pfile->translate(0, (::file::enum_seek) 3);
      ADD_FAILURE() << "origin 3 must raise";
   }
   catch (const ::exception & exception)
   {
      EXPECT_NE(std::string(exception.m_strMessage.c_str()).find("zip::folder::seek invalid seek option"), std::string::npos);
   }
   EXPECT_THROW(pfile->write("abcde", 5), ::file::exception) << "a member is read-only";
   EXPECT_EQ(pfile->get_position(), 4);
   EXPECT_THROW(pfile->set_size(3), ::exception);
}


TEST(ZipMemberFile, AnotherLookup_DoesNotSwitchTheMembersData)
{
   ::pointer < traced_zip_folder > pfolder;
   auto pfile = ten_byte_member(pfolder);
   char buffer[16];
   ASSERT_EQ(pfile->read(buffer, 3), 3);
   ASSERT_TRUE(pfolder->locate_file("other.bin"));
   auto pfileOther = pfolder->get_current_file();
   ASSERT_EQ(pfileOther->read(buffer, 2), 2);
   EXPECT_EQ(std::string(buffer, 2), "OT");
   EXPECT_EQ(pfile->get_size(), 10);
   auto iRead = pfile->read(buffer, 16);
   EXPECT_EQ(std::string(buffer, (size_t) iRead), "3456789") << "the file keeps reading its own member";
   iRead = pfileOther->read(buffer, 16);
   EXPECT_EQ(std::string(buffer, (size_t) iRead), "HER-DATA");
}


// Each read of a member takes the folder's lock: files of one folder can be read on two threads.
TEST(ZipMemberFile, TwoThreadsEachReadTheirOwnMemberWhole)
{
   const std::string strA(70'000, 'a');
   const std::string strB(70'000, 'b');
   auto pfolder = open_zip_folder(zip_bytes_of({ { "a.bin", strA }, { "b.bin", strB } }));
   auto pfileA = pfolder->get_file("a.bin");
   auto pfileB = pfolder->get_file("b.bin");
   ASSERT_TRUE(pfileA && pfileB);
   std::atomic < int > iWrong{ 0 };
   auto read_rounds = [&iWrong](::file::file * pfile, const std::string & strExpected)
   {
      for (int iRound = 0; iRound < 40; iRound++)
      {
         pfile->translate(0, ::file::seek_begin);
         if (read_all(pfile) != strExpected)
         {
            iWrong++;
         }
      }
   };
   std::thread threadA(read_rounds, pfileA.m_p, std::cref(strA));
   std::thread threadB(read_rounds, pfileB.m_p, std::cref(strB));
   threadA.join();
   threadB.join();
   EXPECT_EQ(iWrong, 0);
}


// A member whose data ends before its recorded size: a seek past the data stops at its end.
TEST(ZipMemberFile, SeekingPastTheDataOfAMemberLongerThanItsDataStopsThere)
{
   auto strBytes = zip_bytes_of({ { "ten.bin", g_strTen } });
   // The uncompressed size, 10, made 100 in the local header and in the central directory.
   auto iLocal = strBytes.find("PK\x03\x04");
   auto iCentral = strBytes.find("PK\x01\x02");
   ASSERT_NE(iLocal, std::string::npos);
   ASSERT_NE(iCentral, std::string::npos);
   ASSERT_EQ(strBytes[iLocal + 22], '\x0a');
   strBytes[iLocal + 22] = 'd';
   strBytes[iCentral + 24] = 'd';
   auto pfolder = open_zip_folder(strBytes);
   auto pfile = pfolder->get_file("ten.bin");
   ASSERT_TRUE(pfile);
   EXPECT_THROW(
   {
      pfile->translate(50, ::file::seek_begin);
      read_all(pfile);
   }, ::file::exception);
}
