#pragma once


// The file system's copy through memory maps, over the platform's map. The including test
// defines register_memory_map for its lane.

#include "temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/factory/factory.h"
#include "veru/file/file_system.h"
#include "veru/file/memory_map.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>


void register_memory_map(::factory::factory * pfactory);


namespace
{


   class memory_map_file_system :
      public ::file_system
   {
   public:


      ::pointer < ::factory::factory > m_pfactory = ::pointer < ::factory::factory >::adopt(new ::factory::factory());


      ::factory::factory * factory_map() override { return m_pfactory; }


   };


   class memory_map_copy_fixture :
      public ::testing::Test
   {
   public:


      temporary_folder m_folder{ "memory_map_copy_" };
      ::pointer < memory_map_file_system > m_pfilesystem = ::pointer < memory_map_file_system >::adopt(new memory_map_file_system());


      void SetUp() override
      {

         ::register_memory_map(m_pfilesystem->m_pfactory);

      }


      std::string read(const char * pszName) const
      {

         std::ifstream stream(m_folder.m_path / pszName, std::ios::binary);

         return { std::istreambuf_iterator < char >(stream), std::istreambuf_iterator < char >() };

      }


      static std::string pattern(size_t iSize)
      {

         std::string str(iSize, '\0');

         unsigned int u = 12345;

         for (auto & ch : str)
         {

            u = u * 1103515245u + 12345u;

            ch = (char) (u >> 16);

         }

         return str;

      }


   };


   TEST_F(memory_map_copy_fixture, ALargeFileIsCopiedByteForByteIntoANewFolderAndOverALongerTarget)
   {

      auto strSource = pattern(3 * 1024 * 1024 + 17);

      m_folder.write("source.bin", strSource);

      ASSERT_TRUE(m_pfilesystem->copy_by_memory_map(m_folder.path("new/deeper/target.bin"), m_folder.path("source.bin")));

      EXPECT_TRUE(read("new/deeper/target.bin") == strSource);

      m_folder.write("longer.bin", pattern(5 * 1024 * 1024));

      ASSERT_TRUE(m_pfilesystem->copy_by_memory_map(m_folder.path("longer.bin"), m_folder.path("source.bin")));

      EXPECT_TRUE(read("longer.bin") == strSource);

      EXPECT_TRUE(read("source.bin") == strSource);

   }


   TEST_F(memory_map_copy_fixture, AMissingSourceRaisesAndCreatesNoTarget)
   {

      EXPECT_THROW(m_pfilesystem->copy_by_memory_map(m_folder.path("target.bin"), m_folder.path("missing.bin")), ::file::exception);

      EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "target.bin"));

   }


   TEST_F(memory_map_copy_fixture, AnEmptySourceMapsNothingAndLeavesTheTargetAlone)
   {

      m_folder.write("empty.bin", {});

      m_folder.write("target.bin", "kept");

      EXPECT_FALSE(m_pfilesystem->copy_by_memory_map(m_folder.path("target.bin"), m_folder.path("empty.bin")));

      EXPECT_EQ(read("target.bin"), "kept");

   }


   TEST_F(memory_map_copy_fixture, WithoutAMapInTheFactoryTheCopyRaisesNoFactory)
   {

      auto pfilesystem = ::pointer < memory_map_file_system >::adopt(new memory_map_file_system());

      m_folder.write("source.bin", "abc");

      try
      {

         pfilesystem->copy_by_memory_map(m_folder.path("target.bin"), m_folder.path("source.bin"));

         ADD_FAILURE() << "no exception";

      }
      catch (const ::exception & exception)
      {

         EXPECT_STREQ(exception.m_strMessage.c_str(), "No factory for type : 'file::memory_map'");

      }

      EXPECT_FALSE(std::filesystem::exists(m_folder.m_path / "target.bin"));

   }


} // namespace
