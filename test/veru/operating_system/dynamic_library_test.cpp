#include "../factory/trace_recorder.h"

#include "veru/exception/interface_only.h"
#include "veru/exception/library_not_loaded.h"
#include "veru/file/path.h"
#include "veru/operating_system/dynamic_library.h"
#include "veru/platform/system.h"
#include "veru/string/string.h"

#if defined(_WIN32)
#include "veru_windows_common/operating_system/dynamic_library.h"
#else
#include "veru_posix/operating_system/dynamic_library.h"
#endif

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>


namespace
{


#if defined(_WIN32)
   constexpr const char * LIBRARY_SUFFIX = ".dll";
   using lane_dynamic_library = ::windows::dynamic_library;
#else
   constexpr const char * LIBRARY_SUFFIX = ".so";
   using lane_dynamic_library = ::posix::dynamic_library;
#endif


   using recording_dynamic_library = ::factory_test::trace_recorder < lane_dynamic_library >;


   class DynamicLibraryTest :
      public ::testing::Test
   {
   public:


      ::pointer < ::platform::system > m_psystem;
      ::operating_system::dynamic_library * m_pdynamiclibrary = nullptr;
      ::string m_strMessage;


      void SetUp() override
      {

         m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

         m_pdynamiclibrary = m_psystem->m_pdynamiclibrary;

      }


      void TearDown() override
      {

         m_psystem.release();

      }


      // The exception's message and details, or "no exception".
      std::string open_failure(const char * pszName)
      {

         try
         {

            auto plibrary = m_pdynamiclibrary->open(pszName, m_strMessage);

            m_pdynamiclibrary->close(plibrary);

            return "no exception";

         }
         catch (const ::library_not_loaded & exception)
         {

            return std::string(exception.m_strMessage.c_str()) + "|" + exception.m_strDetails.c_str();

         }

      }


   };


   bool library_ends_with(const std::string & s, const std::string & strSuffix)
   {

      return s.size() >= strSuffix.size() && s.compare(s.size() - strSuffix.size(), strSuffix.size(), strSuffix) == 0;

   }


} // namespace


TEST_F(DynamicLibraryTest, PlatformMakesTheOperatingSystemsDepartment)
{

   ASSERT_NE(m_pdynamiclibrary, nullptr);

   EXPECT_FALSE(m_pdynamiclibrary->close(nullptr));

}


TEST(DynamicLibraryDepartment, OperationsWithoutABodyThrowInterfaceOnly)
{

   ::operating_system::dynamic_library dynamiclibrary;

   ::string strMessage;

   EXPECT_THROW(dynamiclibrary.module_path(nullptr), ::interface_only);
   EXPECT_THROW(dynamiclibrary.module_path_by_name("kernel32"), ::interface_only);
   EXPECT_THROW(dynamiclibrary.module_handle("kernel32"), ::interface_only);
   EXPECT_THROW(dynamiclibrary.module_handle_long_path("kernel32"), ::interface_only);
   EXPECT_THROW(dynamiclibrary.find_module_handle("kernel32"), ::interface_only);
   EXPECT_THROW(dynamiclibrary.open("veru_test_plugin", strMessage), ::interface_only);
   EXPECT_THROW(dynamiclibrary.open_single("veru_test_plugin", strMessage), ::interface_only);
   EXPECT_THROW(dynamiclibrary.raw_get(&dynamiclibrary, "veru_test_plugin_factory"), ::interface_only);

   EXPECT_FALSE(dynamiclibrary.close(nullptr));
   EXPECT_FALSE(dynamiclibrary.close(&dynamiclibrary));

}


TEST_F(DynamicLibraryTest, OpenTracesARefusalAsAnErrorAndALoadAsInformation)
{

   auto pdynamiclibrary = ::pointer < recording_dynamic_library >::initialize_new(m_psystem, new recording_dynamic_library());

   for (auto pszName : { "x.pdb", "../veru_test_plugin" })
   {

      pdynamiclibrary->m_straTrace.clear();

      try
      {

         pdynamiclibrary->open(pszName, m_strMessage);

         ADD_FAILURE() << pszName << " was opened";

      }
      catch (const ::library_not_loaded & exception)
      {

         const std::vector < std::string > straExpected = { std::string("5 ") + exception.m_strMessage.c_str() };

         EXPECT_EQ(pdynamiclibrary->m_straTrace, straExpected) << pszName;

      }

   }

   pdynamiclibrary->m_straTrace.clear();

   auto plibrary = pdynamiclibrary->open("veru_test_plugin", m_strMessage);

   ASSERT_NE(plibrary, nullptr);

   const std::vector < std::string > straExpected = { std::string("3 ") + m_strMessage.c_str() };

   EXPECT_EQ(pdynamiclibrary->m_straTrace, straExpected);

   EXPECT_TRUE(pdynamiclibrary->close(plibrary));

#if defined(_WIN32)

   pdynamiclibrary->m_straTrace.clear();

   plibrary = pdynamiclibrary->open_single("veru_test_plugin.dll", m_strMessage);

   ASSERT_NE(plibrary, nullptr);

   const std::vector < std::string > straSingle = { "3 \nLoaded Library (2) veru_test_plugin.dll\n\n" };

   EXPECT_EQ(pdynamiclibrary->m_straTrace, straSingle);

   EXPECT_TRUE(pdynamiclibrary->close(plibrary));

#endif

}


TEST_F(DynamicLibraryTest, RefusedExtensionIsThrownWithoutALoad)
{

   for (auto pszName : { "x.PDB", "x.Ilk", "x.lib", "x.exp" })
   {

      EXPECT_EQ(open_failure(pszName), "Not going to try to load library. Invalid file extension in name : \"" + std::string(pszName) + "\"|") << pszName;

   }

}


TEST_F(DynamicLibraryTest, NamesReachingOutsideTheProgramsFolderAreRefused)
{

   for (auto pszName : { "../veru_test_plugin", "bin/veru_test_plugin", "C:veru_test_plugin", "\\\\server\\share\\veru_test_plugin", "/tmp/veru_test_plugin" })
   {

      EXPECT_EQ(open_failure(pszName), "Not going to try to load library. Only a file name of the program's folder is loaded : \"" + std::string(pszName) + "\"|") << pszName;

   }

}


TEST_F(DynamicLibraryTest, BareNameLoadsFromTheProgramsFolder)
{

   auto plibrary = m_pdynamiclibrary->open("veru_test_plugin", m_strMessage);

   ASSERT_NE(plibrary, nullptr);

   EXPECT_EQ(std::string(m_strMessage.c_str()).rfind("node_library_open Success opening ", 0), 0u) << m_strMessage.c_str();
   EXPECT_TRUE(library_ends_with(m_strMessage.c_str(), std::string("veru_test_plugin") + LIBRARY_SUFFIX)) << m_strMessage.c_str();

   auto pcalls = (int *) m_pdynamiclibrary->raw_get(plibrary, "veru_test_plugin_calls");

   ASSERT_NE(pcalls, nullptr);
   EXPECT_NE(m_pdynamiclibrary->raw_get(plibrary, "veru_test_plugin_factory"), nullptr);
   EXPECT_EQ(m_pdynamiclibrary->raw_get(plibrary, "crypto_openssl_factory"), nullptr);
   EXPECT_EQ(m_pdynamiclibrary->raw_get(nullptr, "veru_test_plugin_factory"), nullptr);

   EXPECT_TRUE(m_pdynamiclibrary->close(plibrary));

}


TEST_F(DynamicLibraryTest, ExistingFileWithADotIsLoadedAsNamed)
{

   auto plibrary = m_pdynamiclibrary->open("veru_test_plugin.bin", m_strMessage);

   ASSERT_NE(plibrary, nullptr);

   EXPECT_TRUE(library_ends_with(m_strMessage.c_str(), "veru_test_plugin.bin")) << m_strMessage.c_str();

   EXPECT_TRUE(m_pdynamiclibrary->close(plibrary));

}


TEST_F(DynamicLibraryTest, MissingLibraryNamesItsFileInTheFailure)
{

   struct name_case { const char * m_pszName; std::string m_strFile; };

   const name_case namecasea[] =
   {
      { "mylib", std::string("mylib") + LIBRARY_SUFFIX },
      { "my.lib.x", std::string("my.lib.x") + LIBRARY_SUFFIX },
#if defined(_WIN32)
      { "mylib.DLL", "mylib.DLL" },
#endif
   };

   for (auto & namecase : namecasea)
   {

      auto strFailure = open_failure(namecase.m_pszName);

      auto strMessage = "node_library_open Failed opening " + namecase.m_strFile;

      EXPECT_EQ(strFailure.substr(0, strMessage.size() + 1), strMessage + "|") << namecase.m_pszName;

      EXPECT_STREQ(m_strMessage.c_str(), strMessage.c_str());

   }

}


#if defined(_WIN32)


TEST_F(DynamicLibraryTest, FourthTryLineIsTheDetailsOfAFailure)
{

   auto pdynamiclibrary = dynamic_cast < ::windows::dynamic_library * >(m_pdynamiclibrary);

   ASSERT_NE(pdynamiclibrary, nullptr);

   auto strFolder = std::string(pdynamiclibrary->program_folder().c_str());

   ASSERT_FALSE(strFolder.empty());
   EXPECT_EQ(strFolder.back(), '\\');

   auto strDetails = "|\n (4) LoadLibraryW \\\\?\\" + strFolder + "mylib.dll failed with (";

   auto strFailure = open_failure("mylib");

   EXPECT_NE(strFailure.find(strDetails), std::string::npos) << strFailure;

}


TEST_F(DynamicLibraryTest, ModuleQueriesAnswerForLoadedModulesOnly)
{

   auto strProgram = std::string(m_pdynamiclibrary->module_path(nullptr).c_str());

   EXPECT_TRUE(library_ends_with(strProgram, "veru_test.exe")) << strProgram;

   EXPECT_NE(m_pdynamiclibrary->module_handle("kernel32"), nullptr);
   EXPECT_NE(m_pdynamiclibrary->find_module_handle("kernel32.dll"), nullptr);
   EXPECT_FALSE(m_pdynamiclibrary->module_path_by_name("kernel32").is_empty());
   EXPECT_TRUE(m_pdynamiclibrary->module_path_by_name("not_loaded_module").is_empty());

   for (auto pszName : { "kernel32.PDB", "kernel32.Ilk", "kernel32.lib", "kernel32.exp" })
   {

      EXPECT_EQ(m_pdynamiclibrary->module_handle(pszName), nullptr) << pszName;
      EXPECT_EQ(m_pdynamiclibrary->module_handle_long_path(pszName), nullptr) << pszName;
      EXPECT_EQ(m_pdynamiclibrary->find_module_handle(pszName), nullptr) << pszName;

   }

   auto strKernel = m_pdynamiclibrary->module_path_by_name("kernel32");

   EXPECT_NE(::module_procedure_address(strKernel, "GetCurrentProcessId"), nullptr);
   EXPECT_EQ(::module_procedure_address(strKernel, "NoSuchProcedure"), nullptr);
   EXPECT_EQ(::module_procedure_address("not_loaded_module.dll", "GetCurrentProcessId"), nullptr);

#if defined(_WIN32)

   // Past the system's length a name is no module: wrapped, it would name the one it begins with.
   for (size_t iPadding : { (size_t) 32763, (size_t) 32767 })
   {

      auto strOverlong = ::string(strKernel) + "\\" + ::string(std::string(iPadding, 'x').c_str());

      EXPECT_EQ(::module_procedure_address(strOverlong, "GetCurrentProcessId"), nullptr) << iPadding;
      EXPECT_EQ(m_pdynamiclibrary->module_handle_long_path(strOverlong), nullptr) << iPadding;

   }

#endif

}


TEST_F(DynamicLibraryTest, ModuleFileNameThatFillsTheBufferIsAskedAgainWithALargerOne)
{

   auto pdynamiclibrary = dynamic_cast < ::windows::dynamic_library * >(m_pdynamiclibrary);

   ASSERT_NE(pdynamiclibrary, nullptr);

   auto strFolder = std::string(pdynamiclibrary->program_folder().c_str());

   const std::string strStem = "long_";

   // 128 and 256 characters exactly fill the first and the second buffer.
   for (std::size_t iLength : { 127u, 128u, 256u })
   {

      ASSERT_GT(iLength, strFolder.size() + strStem.size() + 4) << strFolder;

      auto strName = strStem + std::string(iLength - strFolder.size() - strStem.size() - 4, 'x') + ".dll";

      std::filesystem::copy_file(strFolder + "veru_test_plugin.dll", strFolder + strName, std::filesystem::copy_options::overwrite_existing);

      auto plibrary = m_pdynamiclibrary->open(strName.c_str(), m_strMessage);

      auto strPath = std::string(m_pdynamiclibrary->module_path(plibrary).c_str());

      EXPECT_TRUE(m_pdynamiclibrary->close(plibrary));

      std::filesystem::remove(strFolder + strName);

      EXPECT_EQ(strPath, strFolder + strName);
      EXPECT_EQ(strPath.size(), iLength);

   }

}


TEST_F(DynamicLibraryTest, SingleTryLoadsFromTheProgramsFolderOnly)
{

   auto plibrary = m_pdynamiclibrary->open_single("veru_test_plugin.dll", m_strMessage);

   ASSERT_NE(plibrary, nullptr);
   EXPECT_STREQ(m_strMessage.c_str(), "Loaded Library (2) veru_test_plugin.dll");
   EXPECT_TRUE(m_pdynamiclibrary->close(plibrary));

   for (auto pszName : { "no_such_library.dll", "..\\bin\\veru_test_plugin.dll", "kernel32.dll" })
   {

      EXPECT_EQ(m_pdynamiclibrary->open_single(pszName, m_strMessage), nullptr) << pszName;
      EXPECT_EQ(std::string(m_strMessage.c_str()).rfind("Failed to Load Library (2) " + std::string(pszName) + " with error (", 0), 0u) << m_strMessage.c_str();

   }

}


#endif
