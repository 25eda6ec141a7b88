#include "node_windows/node/veru_windows_node.h"
#include "recent_folder_watch.h"

#include "veru/file/path.h"

#include <gtest/gtest.h>

#include <windows.h>
#include <mmsystem.h>
#include <shlobj.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>


namespace
{


   // The system's sound call as the node makes it, kept for the test and still made.
   class sound_node :
      public ::veru_windows::node
   {
   public:


      std::vector < std::wstring > m_wstraPath;
      std::vector < unsigned int > m_uaFlags;
      std::vector < bool > m_baAnswer;


      bool call_play_sound(const ::wstring & wstrPath, unsigned int uFlags) override
      {

         auto bAnswer = ::veru_windows::node::call_play_sound(wstrPath, uFlags);

         m_wstraPath.push_back(wstrPath.c_str());

         m_uaFlags.push_back(uFlags);

         m_baAnswer.push_back(bAnswer);

         return bAnswer;

      }


   };


   class scratch_folder
   {
   public:


      std::filesystem::path m_path;


      explicit scratch_folder(const char * pszName)
      {

         wchar_t wsz[MAX_PATH] = {};

         ::GetTempPathW(MAX_PATH, wsz);

         m_path = std::filesystem::path(wsz) / (std::string(pszName) + "_" + std::to_string(::GetCurrentProcessId()));

         std::filesystem::create_directories(m_path);

      }


      ~scratch_folder() { std::error_code error; std::filesystem::remove_all(m_path, error); }


   };


   // A framework path with forward slashes, as the program hands them over.
   ::file::path framework_path(const std::filesystem::path & path)
   {

      return ::file::path(path.generic_string().c_str());

   }


   std::filesystem::path recent_link(const std::filesystem::path & pathDocument)
   {

      wchar_t wsz[MAX_PATH] = {};

      ::SHGetFolderPathW(nullptr, CSIDL_RECENT, nullptr, 0, wsz);

      return std::filesystem::path(wsz) / (pathDocument.filename().wstring() + L".lnk");

   }


   void write_tone(const std::filesystem::path & path)
   {

      const std::uint32_t uSamples = 800;

      std::ofstream stream(path, std::ios::binary);

      auto put32 = [&stream](std::uint32_t u) { stream.write((const char *) &u, 4); };

      auto put16 = [&stream](std::uint16_t u) { stream.write((const char *) &u, 2); };

      stream.write("RIFF", 4); put32(36 + uSamples * 2); stream.write("WAVEfmt ", 8);

      put32(16); put16(1); put16(1); put32(8000); put32(16000); put16(2); put16(16);

      stream.write("data", 4); put32(uSamples * 2);

      for (std::uint32_t u = 0; u < uSamples; u++)
      {

         put16((std::uint16_t) ((u / 20) % 2 ? 1000 : -1000));

      }

   }


} // namespace


TEST(RecentDocuments, OnlyAnExistingFileOrFolderReachesTheShellsList)
{

   scratch_folder folder("vestrel_recent");

   auto pathFile = folder.m_path / "plan_recent.hvnx";

   std::ofstream(pathFile) << "project";

   auto pathMissing = folder.m_path / "gone_recent.hvnx";

   auto pathSubfolder = folder.m_path / "kept_recent";

   std::filesystem::create_directories(pathSubfolder);

   std::error_code error;

   for (auto & path : { pathFile, pathMissing, pathSubfolder })
   {

      std::filesystem::remove(recent_link(path), error);

   }

   ::node_windows_test::recent_folder_watch watch;

   ASSERT_TRUE(watch.is_watching());

   {

      ::veru_windows::node node;

      node.add_to_recent_documents(framework_path(pathFile));

      node.add_to_recent_documents(framework_path(pathMissing));

      node.add_to_recent_documents(framework_path(pathSubfolder));

   }

   EXPECT_TRUE(watch.was_made(recent_link(pathFile).filename().wstring(), 10'000));

   // Listed in order: the missing file's link would have come before the folder's.
   EXPECT_TRUE(watch.was_made(recent_link(pathSubfolder).filename().wstring(), 10'000));

   EXPECT_FALSE(watch.was_made(recent_link(pathMissing).filename().wstring(), 0));

   EXPECT_FALSE(std::filesystem::exists(recent_link(pathMissing)));

   for (auto & path : { pathFile, pathSubfolder })
   {

      std::filesystem::remove(recent_link(path), error);

   }

}


// The test machine has no playback device: what can be seen is the call the node makes and
// that it returns at once for a present and a missing file alike.
TEST(SoundPlaying, AFileIsPlayedAsynchronouslyByItsLocalPathAndAnyAnswerIsIgnored)
{

   scratch_folder folder("vestrel_sound");

   auto pathTone = folder.m_path / "tone.wav";

   write_tone(pathTone);

   sound_node node;

   node.play_sound(framework_path(pathTone));

   node.play_sound(framework_path(folder.m_path / "missing.wav"));

   ::PlaySoundW(nullptr, nullptr, 0);

   ASSERT_EQ(node.m_wstraPath.size(), 2u);

   EXPECT_TRUE(node.m_wstraPath[0] == std::filesystem::path(pathTone).make_preferred().wstring());

   EXPECT_TRUE(node.m_wstraPath[1] == (folder.m_path / "missing.wav").make_preferred().wstring());

   EXPECT_EQ(node.m_uaFlags[0], 0x20001u);

   EXPECT_EQ(node.m_uaFlags[1], 0x20001u);

   // An asynchronous start is accepted before the file is read.
   EXPECT_TRUE(node.m_baAnswer[0]);

   EXPECT_TRUE(node.m_baAnswer[1]);

}
