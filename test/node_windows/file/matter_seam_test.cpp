#include "node_windows/file/directory_context.h"
#include "node_windows/file/directory_system.h"
#include "node_windows/file/file_context.h"
#include "veru/factory/factory.h"
#include "veru/file/file.h"
#include "veru/file/listing.h"
#include "veru/file/open_flags.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>


void folder_zip_factory(::factory::factory * pfactory);


namespace
{


   // The archive folders come from a factory the test holds.
   class archive_file_context :
      public ::veru_windows::file_context
   {
   public:


      ::pointer < ::factory::factory > m_pfactory;


      archive_file_context() :
         m_pfactory(::pointer < ::factory::factory >::adopt(new ::factory::factory()))
      {

         ::folder_zip_factory(m_pfactory);

      }


      ::factory::factory * factory_map() override { return m_pfactory; }


   };


   std::string seam_text(::file::file * pfile)
   {

      std::string str;

      char buffer[64];

      for (memsize iRead; (iRead = pfile->read(buffer, sizeof(buffer))) > 0;)
      {

         str.append(buffer, (size_t) iRead);

      }

      return str;

   }


} // namespace


// A matter path resolved by the lookup in archive mode opens, through the file context, the
// member of the archive the build linked into this executable.
TEST(MatterSeam, MatterPathResolvesIntoTheExecutablesArchiveAndOpens)
{

   auto pdirectorysystem = ::pointer < ::veru_windows::directory_system >::adopt(new ::veru_windows::directory_system());

   pdirectorysystem->m_bArchiveMatter = true;

   auto pfilecontext = ::pointer < archive_file_context >::adopt(new archive_file_context());

   auto pcontext = ::pointer < ::veru_windows::directory_context >::adopt(new ::veru_windows::directory_context());

   pcontext->m_pdirectorysystem = pdirectorysystem;

   pcontext->m_pfilecontext = pfilecontext;

   auto path = pcontext->defer_process_path(::file::path("matter://font.ttf"));

   EXPECT_STREQ(path.c_str(), "zipresource://app/_matter/main/_std/_std/font.ttf");

   auto pfile = pfilecontext->open_file(path, ::file::e_open_read | ::file::e_open_binary);

   ASSERT_TRUE(pfile);

   EXPECT_EQ(seam_text(pfile), "font");

   ::file::listing listing;

   listing.m_pathFolder = ::file::path("zipresource://dir");

   EXPECT_TRUE(pcontext->enumerate(listing));

   ASSERT_EQ(listing.get_count(), 1);

   EXPECT_STREQ(listing[0].c_str(), "zipresource://dir/a.txt");

}


// The start-up's dedication check finds its text among the executable's resources: the tree
// is there, and the resource lookup's own modes stay as they were.
TEST(MatterSeam, TheDedicationTextInTheArchiveMeansTheResourceTreeIsThere)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());

   psystem->set_application(::pointer < ::platform::application >(papplication.m_p));

   papplication->set_optional_flag(::APPLICATION_FLAGS::e_byte_dedication, true);

   papplication->m_pfilecontext = ::pointer < archive_file_context >::adopt(new archive_file_context());

   auto pdirectorysystem = ::pointer < ::veru_windows::directory_system >::adopt(new ::veru_windows::directory_system());

   pdirectorysystem->m_bMissingResourceTree = true;

   psystem->m_pdirectorysystem = pdirectorysystem;

   psystem->check_dedication();

   EXPECT_TRUE(pdirectorysystem->m_bDedicationFound);

   EXPECT_FALSE(pdirectorysystem->m_bMissingResourceTree);

   EXPECT_FALSE(pdirectorysystem->m_bArchiveMatter) << "the lookup modes are set by their own step";

   papplication->m_pfilecontext.release();

   psystem->m_papplication.release();

   psystem->m_pcontext = nullptr;

}
