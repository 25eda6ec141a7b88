#include "image_context_test_support.h"
#include "../file/temporary_folder.h"

#include "veru/exception/exception.h"
#include "veru/exception/not_implemented.h"
#include "veru/function/callable_function.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_frame.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>


namespace
{


   unsigned int context_le32(const ::memory & memory, int iOffset)
   {
      auto p = (const unsigned char *) memory.data() + iOffset;
      return p[0] | (p[1] << 8) | (p[2] << 16) | ((unsigned int) p[3] << 24);
   }


   std::string context_file_bytes(const ::file::path & path)
   {
      std::ifstream stream(path.c_str(), std::ios::binary);
      return { std::istreambuf_iterator < char >(stream), std::istreambuf_iterator < char >() };
   }


} // namespace


TEST(ImageContext, IdsCountFromOneAndKeysKeepTheirIds)
{
   image_context_test::fixture f;
   EXPECT_EQ(f.m_pcontext->image_id("a"), 1);
   EXPECT_EQ(f.m_pcontext->image_id("a"), 1);
   unsigned int pixels[4] = { 1, 2, 3, 4 };
   EXPECT_EQ(f.m_pcontext->create_image_id(2, 2, pixels, -1), 2);
   EXPECT_EQ(f.m_pcontext->create_image_id(2, 2, pixels, -1), 3) << "identical pixels still make a new image";
   EXPECT_EQ(f.m_pcontext->image_id("b"), 4);
   auto pimage = f.m_pcontext->image_from_id(2);
   ASSERT_TRUE(pimage);
   EXPECT_EQ(*pimage->pixel_address(1, 1), 4u) << "a stride of -1 is width x 4";
   EXPECT_FALSE(f.m_pcontext->image_from_id(99)->is_ok()) << "an id never given loads from an empty path";
}


TEST(ImageContext, CreateImageIdRefusesAnEmptySideAndRegistersNothing)
{
   image_context_test::fixture f;
   // Sides no picture can have are refused too, their stride of four bytes a pixel past the int range.
   const ::size_type < int > sizes[] = { { 0, 10 }, { 10, 0 }, { INT_MAX, 1 }, { 65536, 65536 } };
   for (auto & size : sizes)
   {
      EXPECT_THROW(f.m_pcontext->create_image_id(size.cx, size.cy, nullptr, -1), ::exception) << size.cx << " x " << size.cy;
      EXPECT_THROW(f.m_pcontext->create_image(size, nullptr, -1), ::exception) << size.cx << " x " << size.cy;
   }
   EXPECT_EQ(f.m_pcontext->image_id("first"), 1);
}


TEST(ImageContext, PoolLendsNewImagesAndTakesThemBackLastInFirstOut)
{
   image_context_test::fixture f;
   ::image::image * pimageFirst = nullptr;
   {
      auto pooled1 = f.m_pcontext->get_pooled_image({ 8, 4 });
      auto pooled2 = f.m_pcontext->get_pooled_image({ 8, 4 });
      EXPECT_NE(pooled1.get(), pooled2.get());
      pimageFirst = pooled1.get();
   }
   auto pooled3 = f.m_pcontext->get_pooled_image({ 8, 4 });
   EXPECT_EQ(pooled3.get(), pimageFirst) << "released last (the first, destroyed after the second), lent first";
   {
      auto pooledMoved = std::move(pooled3);
      ::image::pooled_image pooledEmpty;
   }
   EXPECT_EQ(f.m_pcontext->get_pooled_image({ 8, 4 }).get(), pimageFirst) << "a moved-from or empty loan gives nothing back";
}


TEST(ImageContext, BaseEncoderWritesBmpAndTgaOnlyWithStraightColoursBottomRowFirst)
{
   image_context_test::fixture f;
   // Top row premultiplied half-transparent red (B 0, G 0, R 128, A 128), bottom row opaque blue.
   auto pimage = f.image_of(3, 2, 0x80800000u);
   for (int x = 0; x < 3; x++)
   {
      *pimage->pixel_address(x, 1) = 0xFF0000FFu;
   }
   ::memory memoryBmp;
   f.m_pcontext->encode_image(memoryBmp, pimage, { e_image_format_bmp });
   ASSERT_EQ(memoryBmp.size(), 122 + 3 * 2 * 4);
   EXPECT_EQ(std::memcmp(memoryBmp.data(), "BM", 2), 0);
   EXPECT_EQ(context_le32(memoryBmp, 2), 122u + 3 * 2 * 4);
   EXPECT_EQ(context_le32(memoryBmp, 10), 122u);
   EXPECT_EQ(context_le32(memoryBmp, 14), 108u);
   EXPECT_EQ(context_le32(memoryBmp, 30), 3u) << "bit fields";
   EXPECT_EQ(context_le32(memoryBmp, 66), 0xFF000000u) << "alpha mask";
   EXPECT_EQ(context_le32(memoryBmp, 122), 0xFF0000FFu) << "the bottom row comes first, as it is";
   EXPECT_EQ(context_le32(memoryBmp, 122 + 3 * 4), 0x80FF0000u) << "red is stored un-premultiplied";
   ::memory memoryTga;
   f.m_pcontext->encode_image(memoryTga, pimage, { e_image_format_tga });
   const unsigned char tga[] = { 0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 2, 0, 32, 8, 0x82, 0xFF, 0, 0, 0xFF, 0x82, 0, 0, 0xFF, 0x80 };
   ASSERT_EQ(memoryTga.size(), sizeof(tga));
   EXPECT_EQ(std::memcmp(memoryTga.data(), tga, sizeof(tga)), 0) << "header, then a run of blue and a run of straight red";
   ::memory memoryPng;
   EXPECT_THROW(f.m_pcontext->encode_image(memoryPng, pimage, { e_image_format_png }), ::not_implemented);
}


// Rows of letters, each letter an opaque colour; the packets as r<n> (a run of one pixel
// n times) and w<n> (n pixels as they are). A raw packet ends before a pixel that equals
// the one two places back.
TEST(ImageContext, TgaRowsSplitIntoRunsAndRawPacketsOfAtMost128Pixels)
{
   struct case_t { std::string strRow; const char * pszPackets; };
   const case_t cases[] =
   {
      { "A", "w1" },
      { "AAAB", "r3 w1" },
      { "AABB", "r2 r2" },
      { "ABCC", "w4" },
      { "ABAB", "w1 w1 w2" },
      { "ABBA", "w4" },
      { "ABCBB", "w2 w3" },
      { std::string(130, 'A'), "r128 r2" },
      { std::string(128, 'A') + "B", "r128 w1" },
   };
   image_context_test::fixture f;
   auto packets_of = [](const ::memory & memory, std::vector < unsigned int > & pixels)
   {
      std::string str;
      auto p = (const unsigned char *) memory.data() + 18;
      auto pEnd = (const unsigned char *) memory.data() + memory.size();
      while (p < pEnd)
      {
         int n = (*p & 0x7F) + 1;
         bool bRun = (*p & 0x80) != 0;
         str += (str.empty() ? "" : " ") + std::string(bRun ? "r" : "w") + std::to_string(n);
         p++;
         for (int i = 0; i < n; i++)
         {
            unsigned int u;
            std::memcpy(&u, p + (bRun ? 0 : i * 4), 4);
            pixels.push_back(u);
         }
         p += bRun ? 4 : n * 4;
      }
      return str;
   };
   for (auto & c : cases)
   {
      auto pimage = f.image_of((int) c.strRow.size(), 1, 0);
      for (size_t x = 0; x < c.strRow.size(); x++)
      {
         *pimage->pixel_address((int) x, 0) = 0xFF000000u | (unsigned int) c.strRow[x];
      }
      ::memory memory;
      f.m_pcontext->encode_image(memory, pimage, { e_image_format_tga });
      std::vector < unsigned int > pixels;
      EXPECT_EQ(packets_of(memory, pixels), c.pszPackets) << c.strRow;
      ASSERT_EQ(pixels.size(), c.strRow.size()) << c.strRow;
      EXPECT_EQ(std::memcmp(pixels.data(), pimage->pixel_address(0, 0), pixels.size() * 4), 0) << c.strRow;
   }
   auto pimageDistinct = f.image_of(129, 1, 0);
   for (int x = 0; x < 129; x++)
   {
      *pimageDistinct->pixel_address(x, 0) = 0xFF000000u | (unsigned int) x;
   }
   ::memory memory;
   f.m_pcontext->encode_image(memory, pimageDistinct, { e_image_format_tga });
   std::vector < unsigned int > pixels;
   EXPECT_EQ(packets_of(memory, pixels), "w128 w1");
}


TEST(ImageContext, DataReachesTheDecoderItsFirstBytesName)
{
   struct case_t { const char * pszBytes; const char * pszDecoder; };
   const case_t cases[] =
   {
      { "GIF", "picture" },
      { "GIF8", "frames" },
      { "gIf89a", "frames" },
      { "<?xml version=\"1.0\"?>\n<svg width=\"2\"/>", "svg" },
      { "<!-- made > here -->\n<svg width=\"2\"/>", "svg" },
      { "<!DOCTYPE svg [ <!ENTITY ns \"x\"> ]>\n<svg width=\"2\"/>", "svg" },
      { "<!DOCTYPE svg [ <!ENTITY ns \"x\"> \n<svg width=\"2\"/>", "picture" },
      { "<!-- never closed <svg width=\"2\"/>", "picture" },
      { "<SVG", "picture" },
      { "\x89PNG", "picture" },
   };
   temporary_folder folder("image_context_sniff_");
   for (auto & c : cases)
   {
      image_context_test::fixture f;
      folder.write("data", c.pszBytes);
      ::image::load_options loadoptions;
      loadoptions.cache = false;
      auto pimage = f.m_pcontext->get_image(::payload(folder.path("data")), loadoptions);
      ASSERT_EQ(f.m_pcontext->m_straDecoder.size(), 1u) << c.pszBytes;
      EXPECT_EQ(f.m_pcontext->m_straDecoder[0], c.pszDecoder) << c.pszBytes;
      EXPECT_FALSE(pimage->is_ok());
   }
}


TEST(ImageContext, AnEmptyOrMissingSourceMarksTheImageFailed)
{
   image_context_test::fixture f;
   temporary_folder folder("image_context_empty_");
   folder.write("empty", "");
   for (auto path : { folder.path("empty"), folder.path("missing") })
   {
      auto pimage = f.m_pcontext->new_image();
      f.m_pcontext->_load_image_payload(pimage, ::payload(path), true);
      EXPECT_EQ(pimage->m_estatus, ::error_failed);
      EXPECT_FALSE(pimage->has_flag(::e_flag_success));
      EXPECT_TRUE(pimage->has_flag(::e_flag_failure));
   }
   EXPECT_TRUE(f.m_pcontext->m_straDecoder.empty());
   EXPECT_FALSE(f.m_pcontext->get_image_file(folder.path("missing"))->is_ok()) << "no pixels are shown as loaded";
}


TEST(ImageContext, AnimatedDataOfOneFrameBecomesAStillPictureAndOfTwoAnAnimation)
{
   image_context_test::fixture f;
   temporary_folder folder("image_context_gif_");
   folder.write("anim.gif", "GIF89a");
   for (size_t cFrames : { 1u, 2u })
   {
      f.m_pcontext->m_uaFrameColour.assign({ 0xFF0000FFu, 0xFF00FF00u });
      f.m_pcontext->m_uaFrameColour.resize(cFrames);
      ::image::load_options loadoptions;
      loadoptions.cache = false;
      auto pimage = f.m_pcontext->get_image(::payload(folder.path("anim.gif")), loadoptions);
      ASSERT_TRUE(pimage->is_ok()) << cFrames;
      EXPECT_EQ(pimage->m_estatus, ::success);
      EXPECT_EQ(pimage->m_size, (::size_type < int >{ 1, 1 }));
      pimage->map();
      EXPECT_EQ(*pimage->pixel_address(0, 0), 0xFF0000FFu) << "the first frame is shown";
      auto pframea = ::image::get_frame_array(pimage);
      EXPECT_EQ(pframea ? pframea->m_framea.get_count() : 0, cFrames == 1 ? 0 : 2);
      if (pframea)
      {
         EXPECT_EQ(pframea->m_timeTotal.m_iNanosecond, 200'000'000);
      }
   }
   f.m_pcontext->m_uaFrameColour.clear();
   ::image::load_options loadoptions;
   loadoptions.cache = false;
   auto pimage = f.m_pcontext->get_image(::payload(folder.path("anim.gif")), loadoptions);
   EXPECT_FALSE(pimage->is_ok()) << "no frames: not loaded";
   EXPECT_EQ(pimage->m_estatus, ::error_failed);
}


TEST(ImageContext, PropertiesAndMatterNamesGiveTheLoadOptionsAndPaths)
{
   ::property_set set;
   auto loadoptions = ::image::image_context::load_options_of(set);
   EXPECT_TRUE(loadoptions.sync);
   EXPECT_TRUE(loadoptions.cache);
   EXPECT_FALSE(loadoptions.create_helper_maps);
   set.set_property("cache", "false");
   set.set_property("create_helper_maps", true);
   loadoptions = ::image::image_context::load_options_of(set);
   EXPECT_FALSE(loadoptions.cache);
   EXPECT_TRUE(loadoptions.create_helper_maps);
   EXPECT_EQ(::image::image_context::matter_path("MATTER://x"), "MATTER://x");
   EXPECT_EQ(::image::image_context::matter_path("x"), "matter://x");
}


TEST(ImageContext, CachedRequestsForOneSourceShareOneImageAndLoadOnce)
{
   image_context_test::fixture f;
   temporary_folder folder("image_context_cache_");
   folder.write("a.gif", "GIF89a");
   f.m_pcontext->m_uaFrameColour.assign({ 0xFF0000FFu });
   auto pimage1 = f.m_pcontext->get_image(::payload(folder.path("a.gif")), {});
   auto pimage2 = f.m_pcontext->get_image(::payload(folder.path("a.gif")), {});
   EXPECT_EQ(pimage1.get(), pimage2.get());
   EXPECT_TRUE(pimage1->is_ok());
   EXPECT_EQ(f.m_pcontext->m_straDecoder.size(), 1u) << "a usable cached image is not loaded again";
}


TEST(ImageContext, SaveReplacesTheTargetOnlyWhenEncodingSucceeded)
{
   image_context_test::fixture f;
   temporary_folder folder("image_context_save_");
   folder.write("out.bmp", "old");
   auto pimage = f.image_of(2, 2, 0xFF102030u);
   EXPECT_THROW(f.m_pcontext->save_image(::payload(folder.path("out.bmp")), pimage, { e_image_format_png }), ::exception);
   EXPECT_EQ(context_file_bytes(folder.path("out.bmp")), "old") << "a failed save keeps the old file";
   f.m_pcontext->save_image(::payload(folder.path("out.bmp")), pimage, { e_image_format_bmp });
   auto strBytes = context_file_bytes(folder.path("out.bmp"));
   ASSERT_EQ(strBytes.size(), 122u + 16);
   EXPECT_EQ(strBytes.substr(0, 2), "BM");
   f.m_pcontext->write_image(::payload(folder.path("written.tga")), pimage, { e_image_format_tga });
   EXPECT_EQ(context_file_bytes(folder.path("written.tga")).substr(0, 3), std::string("\0\0\x0a", 3)) << "writing is saving";
   f.m_pcontext->create_empty_image_file(folder.path("out.bmp"));
   EXPECT_EQ(context_file_bytes(folder.path("out.bmp")), "") << "an empty image file is cut to nothing";
   folder.write("kept.bmp", "old");
   auto pcontextBare = ::pointer < image_context_test::recording_context >::adopt(new image_context_test::recording_context());
   pcontextBare->create_empty_image_file(folder.path("kept.bmp"));
   EXPECT_EQ(context_file_bytes(folder.path("kept.bmp")), "old") << "a context without files touches none";
}


// Every way in by path or folder reads the source through the general loader, so each gives
// the picture the data holds.
TEST(ImageContext, EveryLoadByPathOrFolderDecodesThroughTheGeneralLoader)
{
   image_context_test::fixture f;
   temporary_folder folder("image_context_entries_");
   folder.write("a.gif", "GIF89a");
   f.m_pcontext->m_uaFrameColour.assign({ 0xFF0000FFu });
   auto path = folder.path("a.gif");
   ::string_array straFolder;
   straFolder.add(folder.path("missing"));
   straFolder.add(folder.path());
   struct case_t { const char * pszName; std::function < ::pointer < ::image::image >() > load; };
   const case_t cases[] =
   {
      { "get_image_file", [&]() { return f.m_pcontext->get_image_file(path); } },
      { "get_image_file_at_size", [&]() { return f.m_pcontext->get_image_file_at_size(::payload(path), 1, 1); } },
      { "get_image_stream", [&]() { return f.m_pcontext->get_image_stream(::payload(path)); } },
      { "matter_image_from_folders", [&]() { return f.m_pcontext->matter_image_from_folders(straFolder, "a.gif"); } },
      { "load_new_image", [&]() { return f.m_pcontext->load_new_image(::payload(path), {}); } },
      { "image_from_path", [&]() { return f.m_pcontext->image_from_path(path); } },
   };
   for (auto & c : cases)
   {
      auto pimage = c.load();
      ASSERT_TRUE(pimage && pimage->is_ok()) << c.pszName;
      pimage->map();
      EXPECT_EQ(*pimage->pixel_address(0, 0), 0xFF0000FFu) << c.pszName;
   }
   EXPECT_EQ(f.m_pcontext->m_straDecoder.size(), std::size(cases));
}


// A matter load reaches the back-end's loader, which reports its end; one without sync runs
// on a task of its own.
TEST(ImageContext, MatterLoadsReachTheBackEndAndOneWithoutSyncRunsOnItsOwnTask)
{
   image_context_test::fixture f;
   std::atomic < int > iCalls = 0;
   std::atomic < bool > bOtherThread = false;
   auto idCaller = std::this_thread::get_id();
   ::image::load_options loadoptions;
   loadoptions.cache = false;
   loadoptions.callback = ::callable_function_of < void(::image::image *) >::make([&](::image::image *)
      {
         bOtherThread = std::this_thread::get_id() != idCaller;
         iCalls++;
      });
   f.m_pcontext->load_matter_image("no_such_picture.png", loadoptions);
   EXPECT_EQ(iCalls, 1);
   EXPECT_FALSE(bOtherThread);
   loadoptions.sync = false;
   auto pimage = f.m_pcontext->matter_image("no_such_picture.png", loadoptions);
   for (int i = 0; i < 30'000 && iCalls < 2; i++)
   {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
   }
   EXPECT_EQ(iCalls, 2) << "the background job reports its end";
   EXPECT_TRUE(bOtherThread);
   EXPECT_FALSE(pimage->is_ok());
}


namespace
{


   // Background loads that stay running until the test ends them.
   class held_load_context :
      public image_context_test::recording_context
   {
   public:


      int m_iLoads = 0;
      ::image::load_callback m_callbackRunning;


      void _load_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions) override
      {
         m_iLoads++;
         m_callbackRunning = loadoptions.callback;
      }


   };


} // namespace


TEST(ImageContext, ARequestWhileTheSourceLoadsGetsThePendingImageWithoutASecondLoad)
{
   image_context_test::fixture f;
   auto pcontext = ::pointer < held_load_context >::adopt(new held_load_context());
   pcontext->initialize(f.m_psystem.get());
   temporary_folder folder("image_context_pending_");
   folder.write("a.png", "x");
   ::image::load_options loadoptions;
   loadoptions.sync = false;
   auto pimage1 = pcontext->get_image(::payload(folder.path("a.png")), loadoptions);
   auto pimage2 = pcontext->get_image(::payload(folder.path("a.png")), loadoptions);
   EXPECT_EQ(pimage1.get(), pimage2.get());
   EXPECT_EQ(pcontext->m_iLoads, 1) << "one load fills the shared image";
   pcontext->m_callbackRunning(pimage1);
   pcontext->get_image(::payload(folder.path("a.png")), loadoptions);
   EXPECT_EQ(pcontext->m_iLoads, 2) << "after a failed load the next request loads again";
}


// The waiting request may arrive before or after the load ends: either way it sees the
// loaded picture, and only the first request loads.
TEST(ImageContext, ASynchronousRequestWaitsForTheRunningLoadOfItsSource)
{
   image_context_test::fixture f;
   auto pcontext = ::pointer < held_load_context >::adopt(new held_load_context());
   pcontext->initialize(f.m_psystem.get());
   temporary_folder folder("image_context_wait_");
   folder.write("a.png", "x");
   ::image::load_options loadoptionsBackground;
   loadoptionsBackground.sync = false;
   auto pimage = pcontext->get_image(::payload(folder.path("a.png")), loadoptionsBackground);
   ASSERT_EQ(pcontext->m_iLoads, 1);
   std::atomic < bool > bStarted{ false };
   ::image::image * pimageWaited = nullptr;
   bool bOkWhenReturned = false;
   std::thread thread([&]()
      {
         bStarted = true;
         auto pimageSync = pcontext->get_image(::payload(folder.path("a.png")), {});
         pimageWaited = pimageSync.get();
         bOkWhenReturned = pimageSync->is_ok();
      });
   while (!bStarted)
   {
      std::this_thread::yield();
   }
   std::this_thread::sleep_for(std::chrono::milliseconds(50));
   pimage->create({ 1, 1 }, 1);
   ::image::mark_loaded_with_success(pimage);
   pcontext->m_callbackRunning(pimage);
   thread.join();
   EXPECT_EQ(pimageWaited, pimage.get());
   EXPECT_TRUE(bOkWhenReturned) << "the synchronous request returned before the load ended";
   EXPECT_EQ(pcontext->m_iLoads, 1);
}


TEST(ImageContext, PictureSizesAreCappedPerSideAndInPixelsWithoutOverflow)
{
   struct size_case { long long cx; long long cy; bool bAcceptable; };
   const size_case casea[] =
   {
      { 1, 1, true }, { 0, 5, false }, { 5, -1, false },
      { 32768, 8192, true }, { 32769, 1, false }, { 1, 32769, false },
      { 16384, 16384, true }, { 16384, 16385, false }, { 32768, 32768, false },
      { 1LL << 32, 1LL << 32, false },
   };
   for (auto & c : casea)
   {
      EXPECT_EQ(::image::image_context::is_acceptable_size(c.cx, c.cy), c.bAcceptable) << c.cx << " x " << c.cy;
   }
}
