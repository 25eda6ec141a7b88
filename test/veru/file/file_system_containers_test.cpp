#include "temporary_folder.h"

#include "veru/file/file_system.h"
#include "veru/function/callable_procedure.h"
#include "veru/file/path_system.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // Containers as folders of the test's own: container/name.
   class local_container_paths :
      public ::path_system
   {
   public:

      ::file::path m_pathRoot;

      explicit local_container_paths(const ::file::path & pathRoot) : m_pathRoot(pathRoot) {}

      ::file::path cloud_container_path(const ::file::path & path, const char * pszIdentifier) override
      {
         return m_pathRoot / (::string(*pszIdentifier ? pszIdentifier : "default") + "/" + path);
      }

   };


   std::string text_on_disk(const temporary_folder & folder, const char * pszName)
   {

      std::ifstream stream(folder.m_path / pszName, std::ios::binary);

      return std::string((std::istreambuf_iterator < char >(stream)), std::istreambuf_iterator < char >());

   }


} // namespace


TEST(FileSystemContainers, TheContainerIsAnArgumentNeverTheTextWritten)
{

   temporary_folder folder("fs_containers_");

   auto ppathsystem = ::pointer < local_container_paths >::adopt(new local_container_paths(folder.path()));

   auto pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

   pfilesystem->m_ppathsystem = ppathsystem;

   pfilesystem->cloud_put_text("n.txt", "hello", "box");

   EXPECT_EQ(text_on_disk(folder, "box/n.txt"), "hello");
   EXPECT_FALSE(std::filesystem::exists(folder.m_path / "hello"));

   pfilesystem->cloud_put_text("d.txt", "text");

   EXPECT_EQ(text_on_disk(folder, "default/d.txt"), "text");

   auto memory = pfilesystem->cloud_as_memory("n.txt", "box");

   EXPECT_EQ(std::string((const char *) memory.data(), (size_t) memory.size()), "hello");
   EXPECT_EQ(pfilesystem->cloud_as_memory("missing.txt", "box").size(), 0);

   pfilesystem->documents_put_contents("doc.bin", ::block("\0\n", 2));

   EXPECT_EQ(text_on_disk(folder, "Documents/doc.bin"), std::string("\0\n", 2));
   EXPECT_EQ(pfilesystem->documents_as_memory("doc.bin").size(), 2);

}


TEST(FileSystemContainers, UpdateTextWritesOnlyWhenTheTextsDiffer)
{

   temporary_folder folder("fs_update_text_");

   auto pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

   folder.write("source.txt", "new");

   folder.write("target.txt", "new");

   int iCalls = 0;

   auto functionWritten = ::procedure_of([&iCalls]() { iCalls++; });

   EXPECT_FALSE(pfilesystem->update_text(folder.path("target.txt"), folder.path("source.txt"), functionWritten));
   EXPECT_EQ(iCalls, 0);

   folder.write("target.txt", "old");

   EXPECT_TRUE(pfilesystem->update_text(folder.path("target.txt"), folder.path("source.txt"), functionWritten));
   EXPECT_EQ(iCalls, 1);
   EXPECT_EQ(text_on_disk(folder, "target.txt"), "new");

   EXPECT_TRUE(pfilesystem->update_text(folder.path("created.txt"), folder.path("source.txt")));
   EXPECT_EQ(text_on_disk(folder, "created.txt"), "new");

}


TEST(FileSystemContainers, ReplacePropertiesPutsEachValueForItsName)
{

   temporary_folder folder("fs_replace_properties_");

   auto pfilesystem = ::pointer < ::file_system >::adopt(new ::file_system());

   folder.write("t.txt", "Hello NAME, NAME! COUNT");

   ::property_set set;

   set.set_property("NAME", "wall");

   set.set_property("COUNT", 3);

   pfilesystem->replace_properties(folder.path("t.txt"), set);

   EXPECT_EQ(text_on_disk(folder, "t.txt"), "Hello wall, wall! 3");

}
