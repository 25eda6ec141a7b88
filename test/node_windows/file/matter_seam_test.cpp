#include "node_windows/file/directory_context.h"
#include "node_windows/file/directory_system.h"
#include "node_windows/file/file_context.h"
#include "veru/factory/factory.h"
#include "veru/file/file.h"
#include "veru/file/listing.h"
#include "veru/file/open_flags.h"
#include "veru/payload/payload.h"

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
