#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/file/buffered_file.h"
#include "veru/file/edit_file.h"
#include "veru/file/memory_file.h"
#include "veru/file/stdio_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>


namespace
{


   // b0..b10 as the bytes 'a'..'k', x0..x5 as 'U'..'Z'.
   const std::string EDIT_ORIGINAL = "abcdefghijk";
   const std::string EDIT_INSERTED = "UVWXYZ";


   class edit_fixture
   {
   public:


      ::pointer < ::file::edit_file > m_peditfile = ::pointer < ::file::edit_file >::adopt(new ::file::edit_file());


      explicit edit_fixture(const std::string & strBytes = EDIT_ORIGINAL)
      {

         auto pmemoryfile = ::pointer < ::memory_file >::adopt(new ::memory_file());

         pmemoryfile->write(strBytes.data(), (memsize) strBytes.size());

         ::pointer < ::file::file > pfile = pmemoryfile;

         m_peditfile->set_file(pfile);

      }


      ~edit_fixture()
      {

         m_peditfile->finalize();

      }


      ::file::edit_file * operator -> () { return m_peditfile; }


      // The whole content, read from 0 in chunks of iChunk bytes.
      std::string content(memsize iChunk = 1000)
      {

         m_peditfile->seek(0);

         std::string str;

         char sz[1000];

         while (true)
         {

            memsize iRead = m_peditfile->read(sz, iChunk);

            if (iRead <= 0)
            {

               return str;

            }

            str.append(sz, (size_t) iRead);

         }

      }


      ::pointer < ::file::insert_item > insert_at(memsize iPosition, const std::string & str)
      {

         m_peditfile->seek(iPosition);

         return m_peditfile->insert(str.data(), (memsize) str.size());

      }


   };


   std::string bytes_of_item(::file::edit_item_base * pedititem)
   {

      return std::string((const char *) pedititem->m_pdata, (size_t) pedititem->m_iDataLength);

   }


} // namespace


TEST(EditFile, InsertUndoAndRedoOverAMemoryFile)
{

   edit_fixture editfile;

   auto pinsertitem = editfile.insert_at(5, EDIT_INSERTED);

   EXPECT_EQ(editfile->m_iPosition, 5);
   EXPECT_EQ(editfile->m_iSize, 17);
   EXPECT_TRUE(editfile->is_modified());
   EXPECT_EQ(editfile.content(), "abcdeUVWXYZfghijk");
   EXPECT_EQ(editfile.content(1), "abcdeUVWXYZfghijk");
   EXPECT_TRUE(editfile->is_valid());

   // A read of the edited content leaves the file elsewhere; once the edit is undone the next
   // read starts at the edit file's own position all the same.
   char sz[4] = {};
   editfile->seek(4);
   ASSERT_EQ(editfile->read(sz, 4), 4);
   EXPECT_EQ(std::string(sz, 4), "eUVW");

   EXPECT_EQ(editfile->undo().m_p, pinsertitem.m_p);
   ASSERT_EQ(editfile->read(sz, 2), 2);
   EXPECT_EQ(std::string(sz, 2), "ij");
   EXPECT_EQ(editfile->m_iSize, 11);
   EXPECT_FALSE(editfile->is_modified());
   EXPECT_EQ(editfile.content(), EDIT_ORIGINAL);
   EXPECT_FALSE(editfile->undo());

   EXPECT_EQ(editfile->redo().m_p, pinsertitem.m_p);
   EXPECT_EQ(editfile->m_iSize, 17);
   EXPECT_EQ(editfile.content(), "abcdeUVWXYZfghijk");
   EXPECT_FALSE(editfile->redo());

   EXPECT_EQ(pinsertitem->get_kind(true), ::file::e_edit_kind_insert);
   EXPECT_EQ(pinsertitem->get_kind(false), ::file::e_edit_kind_delete);
   EXPECT_EQ(pinsertitem->get_removed_size(false), 6);

}


TEST(EditFile, RemoveCapturesTheBytesAndStopsAtTheEnd)
{

   struct case_t { memsize iPosition; memsize iCount; const char * pszRemoved; const char * pszContent; };

   const case_t cases[] =
   {
      { 0, 6, "abcdef", "ghijk" },
      { 8, 100, "ijk", "abcdefgh" },
      { 4, 1, "e", "abcdfghijk" },
   };

   for (const auto & c : cases)
   {

      edit_fixture editfile;

      editfile->seek(c.iPosition);

      auto pdeleteitem = editfile->remove(c.iCount);

      ASSERT_TRUE(pdeleteitem) << c.pszRemoved;
      EXPECT_EQ(bytes_of_item(pdeleteitem), c.pszRemoved);
      EXPECT_EQ(editfile.content(), c.pszContent);
      EXPECT_EQ(editfile->m_iSize, (memsize) ::strlen(c.pszContent));
      EXPECT_EQ(pdeleteitem->get_delta(), -(memsize) ::strlen(c.pszRemoved));

   }

   edit_fixture editfile;

   editfile->seek(3);

   EXPECT_FALSE(editfile->remove(0));
   EXPECT_FALSE(editfile->is_modified());
   EXPECT_EQ(editfile->get_children_count(), 0);

   // The attached file lets its position pass its end; an edit there reads nothing past the end.
   editfile->seek(20);
   editfile->insert("Z", 1);

   char sz[4] = {};

   EXPECT_EQ(editfile->read(sz, 4), 0);
   EXPECT_EQ(editfile->m_iPosition, 20);

}


TEST(EditFile, AGroupIsOneStepAndItsMembersReadWhileOpen)
{

   edit_fixture editfile;

   editfile->begin_group();
   editfile->seek(2);
   editfile->remove(5);
   editfile.insert_at(2, "XYZ");

   EXPECT_EQ(editfile->m_iSize, 9);
   EXPECT_EQ(editfile.content(), "abXYZhijk") << "what the size says";

   // A removal after an insertion of the same group takes the bytes it removes.
   editfile->seek(4);

   auto pdeleteitem = editfile->remove(3);

   ASSERT_TRUE(pdeleteitem);
   EXPECT_EQ(bytes_of_item(pdeleteitem), "Zhi");
   EXPECT_EQ(editfile.content(), "abXYjk");

   editfile->seek(4);
   editfile->insert("Zhi", 3);

   EXPECT_EQ(editfile->get_children_count(), 0) << "nothing in the tree while the group is open";

   editfile->end_group();

   EXPECT_EQ(editfile.content(), "abXYZhijk");
   EXPECT_EQ(editfile->get_children_count(), 1);

   auto pgroup = editfile->undo();

   ASSERT_TRUE(pgroup);
   EXPECT_EQ(pgroup->get_kind(true), ::file::e_edit_kind_group);
   EXPECT_EQ(pgroup->get_delta(), -2);
   EXPECT_EQ(editfile.content(), EDIT_ORIGINAL);
   EXPECT_EQ(editfile->m_iSize, 11);

   EXPECT_EQ(editfile->redo().m_p, pgroup.m_p);
   EXPECT_EQ(editfile.content(), "abXYZhijk");

   editfile->begin_group();
   editfile.insert_at(0, "q");
   editfile->finalize();

   EXPECT_FALSE(editfile->m_pgroup) << "ending the edit file ends its open group";

}


// Undone edits stay in the tree but are never replayed on a state they were not recorded
// against: right after a new edit nothing is redoable.
TEST(EditFile, BranchesAreRedoneOnlyFromTheStateTheyWereRecordedIn)
{

   edit_fixture editfile;

   auto pe1 = editfile.insert_at(0, "1");
   auto pe2 = editfile.insert_at(0, "2");

   editfile->undo();

   auto pe3 = editfile.insert_at(0, "3");

   auto pitemE1 = editfile->get_child_at(0);

   ASSERT_EQ(pitemE1->get_children_count(), 1);
   EXPECT_EQ(::file::edit_file::object_of(pitemE1->get_first_child()), pe3.m_p);
   EXPECT_EQ(editfile.content(), "31" + EDIT_ORIGINAL);
   EXPECT_FALSE(editfile->redo());

   EXPECT_EQ(editfile->undo().m_p, pe3.m_p);
   EXPECT_EQ(editfile.content(), "1" + EDIT_ORIGINAL);
   EXPECT_EQ(editfile->redo().m_p, pe3.m_p);
   EXPECT_FALSE(editfile->redo());

   editfile->undo();

   auto pe4 = editfile.insert_at(0, "4");

   EXPECT_EQ(editfile.content(), "41" + EDIT_ORIGINAL);
   EXPECT_FALSE(editfile->redo()) << "e3 was recorded against e1's state, not e4's";
   EXPECT_EQ(editfile.content(), "41" + EDIT_ORIGINAL);
   EXPECT_EQ(editfile->m_iSize, 13);

   editfile->undo();
   editfile->undo();

   auto pe5 = editfile.insert_at(0, "5");

   EXPECT_FALSE(editfile->redo()) << "e1 was recorded against the original, not e5's state";
   EXPECT_EQ(editfile.content(), "5" + EDIT_ORIGINAL);

   EXPECT_EQ(editfile->undo().m_p, pe5.m_p);
   EXPECT_EQ(editfile->redo().m_p, pe5.m_p);
   EXPECT_NE(pe2.m_p, nullptr);

}


TEST(EditFile, SetFileWrapsDiskFilesAndRefusesNone)
{

   edit_fixture editfile;

   ::pointer < ::file::file > pfileNone;

   EXPECT_THROW(editfile->set_file(pfileNone), ::exception);

   temporary_folder folder("edit_file_test_");

   folder.write("text.txt", EDIT_ORIGINAL);

   auto pstdiofile = ::pointer < ::stdio_file >::adopt(new ::stdio_file());

   pstdiofile->open(folder.path("text.txt"), "rb", 64);

   ::pointer < ::file::file > pfile = pstdiofile;

   editfile->set_file(pfile);

   auto pbufferedfile = dynamic_cast < ::file::buffered_file * >(pfile.m_p);

   ASSERT_NE(pbufferedfile, nullptr);
   EXPECT_EQ(pbufferedfile->m_iBufferEnd, 10) << "the window is filled as the file is attached";
   EXPECT_EQ(editfile->m_pfile.m_p, pfile.m_p);
   EXPECT_EQ(editfile->m_iSize, 11);

   EXPECT_EQ(editfile.content(), EDIT_ORIGINAL);

   editfile.insert_at(11, ">");

   EXPECT_EQ(editfile.content(3), EDIT_ORIGINAL + ">");

   editfile->seek(100);

   EXPECT_EQ(editfile->m_iPosition, 12);

}


// Runs of inserted bytes are read whole, through every later edit that shifted or cut them,
// and a seek lands at its offset at once: each read agrees with the bytes edited by hand.
TEST(EditFile, LayeredEditsReadBackAsTheEditedBytesAtEveryChunkAndOffset)
{

   struct edit_t { memsize iPosition; bool bInsert; const char * pszInsert; memsize iRemove; };

   const edit_t edits[] =
   {
      { 3, true, "0123456789", 0 },
      { 5, false, nullptr, 4 },
      { 0, true, "ABC", 0 },
      { 9, true, "xyz", 0 },
      { 7, false, nullptr, 6 },
      { 2, true, "--", 0 },
      { 14, false, nullptr, 100 },
      { 4, true, "0123456789", 0 },
   };

   edit_fixture editfile;

   std::vector < std::string > straState { EDIT_ORIGINAL };

   for (const auto & edit : edits)
   {

      std::string str = straState.back();

      if (edit.bInsert)
      {

         editfile.insert_at(edit.iPosition, edit.pszInsert);

         str.insert((size_t) edit.iPosition, edit.pszInsert);

      }
      else
      {

         editfile->seek(edit.iPosition);

         editfile->remove(edit.iRemove);

         str.erase((size_t) edit.iPosition, (size_t) edit.iRemove);

      }

      straState.push_back(str);

      for (memsize iChunk : { 1, 3, 7, 1000 })
      {

         EXPECT_EQ(editfile.content(iChunk), str) << "chunk " << iChunk;

      }

      for (memsize iOffset = 0; iOffset <= (memsize) str.size() + 1; iOffset++)
      {

         editfile->seek(iOffset);

         char sz[64] = {};

         auto iRead = editfile->read(sz, 5);

         EXPECT_EQ(std::string(sz, (size_t) iRead), str.substr(std::min((size_t) iOffset, str.size()), 5)) << "at " << iOffset << " of " << str;

      }

   }

   for (auto i = straState.size() - 1; i > 0; i--)
   {

      ASSERT_TRUE(editfile->undo());

      EXPECT_EQ(editfile.content(3), straState[i - 1]);

   }

}


// A long run of inserts, removals, groups, undos and redos, each state read back in a chunk
// size of its own and compared with the bytes edited by hand.
TEST(EditFile, AnyMixOfEditsUndoAndRedoReadsBackAsTheModel)
{

   edit_fixture editfile;

   std::vector < std::string > straUndo { EDIT_ORIGINAL };

   std::vector < std::string > straRedo;

   unsigned int uSeed = 12345;

   auto next = [&uSeed](unsigned int uRange)
   {

      uSeed = uSeed * 1103515245u + 12345u;

      return (memsize) ((uSeed >> 8) % uRange);

   };

   auto insert_once = [&](std::string & str)
   {

      const memsize iPosition = next((unsigned int) str.size() + 1);

      std::string strInsert(1 + (size_t) next(6), (char) ('A' + next(26)));

      editfile.insert_at(iPosition, strInsert);

      str.insert((size_t) iPosition, strInsert);

   };

   auto remove_once = [&](std::string & str)
   {

      const memsize iPosition = next((unsigned int) str.size() + 1);

      const memsize iCount = std::min < memsize >(1 + next(5), (memsize) str.size() - iPosition);

      editfile->seek(iPosition);

      if (editfile->remove(iCount))
      {

         str.erase((size_t) iPosition, (size_t) iCount);

      }

   };

   for (int iStep = 0; iStep < 400; iStep++)
   {

      const auto iKind = next(10);

      if (iKind == 0 && straUndo.size() > 1)
      {

         ASSERT_TRUE(editfile->undo());

         straRedo.push_back(straUndo.back());

         straUndo.pop_back();

      }
      else if (iKind == 1 && !straRedo.empty())
      {

         ASSERT_TRUE(editfile->redo());

         straUndo.push_back(straRedo.back());

         straRedo.pop_back();

      }
      else
      {

         std::string str = straUndo.back();

         // A group of two edits, in either order.
         if (iKind == 2)
         {

            editfile->begin_group();

            const bool bInsertFirst = next(2) == 0;

            bInsertFirst ? insert_once(str) : remove_once(str);

            bInsertFirst ? remove_once(str) : insert_once(str);

            editfile->end_group();

         }
         else if (iKind < 6)
         {

            remove_once(str);

         }
         else
         {

            insert_once(str);

         }

         if (str != straUndo.back())
         {

            straUndo.push_back(str);

            straRedo.clear();

         }

      }

      ASSERT_EQ(editfile.content(1 + next(40)), straUndo.back()) << "step " << iStep;

   }

}
