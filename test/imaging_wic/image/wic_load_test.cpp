#include "../wic_test_support.h"
#include "../../veru/file/temporary_folder.h"
#include "../../veru/platform/loopback_http_server.h"
#include "../../veru/trace/trace_test_support.h"

#include "veru/exception/exception.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/handler_manager/handler_manager.h"
#include "veru/image/image_frame.h"
#include "veru/payload/payload.h"
#include "veru/synchronization/happening.h"
#include "veru/task/current_task.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>


namespace
{


   ::pointer < ::image::image_frame_array > wic_frames_of(wic_test::fixture & f, const std::string & strGif)
   {
      auto pframea = ::pointer < ::image::image_frame_array >::adopt(new ::image::image_frame_array());
      auto pcanvas = f.m_pcontext->new_image();
      auto memory = wic_test::memory_of_bytes(strGif);
      f.m_pcontext->_decode_frames(pcanvas, pframea, memory);
      return pframea;
   }


   // Keeps a load queue busy from the moment it is made until it goes.
   class held_queue
   {
   public:


      ::pointer < ::manual_reset_happening > m_phappeningStarted = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());
      ::pointer < ::manual_reset_happening > m_phappeningRelease = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());


      explicit held_queue(::handler_manager * pmanager)
      {
         auto phappeningStarted = m_phappeningStarted;
         auto phappeningRelease = m_phappeningRelease;
         pmanager->handle_asynchronously(::procedure_of([phappeningStarted, phappeningRelease]()
            {
               phappeningStarted->set_happening();
               phappeningRelease->_timed_wait({ 60, 0 });
            }));
         m_phappeningStarted->_timed_wait({ 30, 0 });
      }


      ~held_queue() { m_phappeningRelease->set_happening(); }


   };


   // Returns once everything queued before has run.
   void drain_queue(::handler_manager * pmanager)
   {
      auto phappening = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());
      pmanager->handle_asynchronously(::procedure_of([phappening]() { phappening->set_happening(); }));
      phappening->_timed_wait({ 30, 0 });
   }


   std::string png_bytes()
   {
      auto memory = wic_test::memory_of_hex(wic_test::PNG_STRAIGHT_HEX);
      return std::string((const char *) memory.data(), (size_t) memory.size());
   }


   // The header with its height in place of %s, then 16 bytes of pixels.
   std::string huge_bmp_hex(const char * pszHeader, const char * pszHeight)
   {
      std::string str(pszHeader);
      str.replace(str.find("%s"), 2, pszHeight);
      return str + std::string(32, '0');
   }


   ::image::load_options synchronous_uncached()
   {
      ::image::load_options loadoptions;
      loadoptions.sync = true;
      loadoptions.cache = false;
      return loadoptions;
   }


} // namespace


TEST(WicImageContext, WebAddressesGoToTheirOwnQueue)
{
   struct case_t { const char * pszPath; bool bUrl; };
   const case_t cases[] =
   {
      { "HTTPS://h/x.png", true },
      { "http://h/x.png", true },
      { "http:/", true },
      { "http:x", false },
      { "ftp://h/x", false },
      { "http", false },
      { "C:\\pictures\\x.png", false },
   };
   for (auto & c : cases)
   {
      EXPECT_EQ(::imaging_wic::image_context::is_url_path(c.pszPath), c.bUrl) << c.pszPath;
   }
   EXPECT_FALSE(::imaging_wic::image_context::is_url_path(::scoped_string("http:/h", 5))) << "the prefix is read within the path, not past its end";
   EXPECT_EQ(::imaging_wic::image_context::s_iUrlTimeoutSeconds, 60);
   EXPECT_EQ(::imaging_wic::image_context::s_iLocalTimeoutSeconds, 15);
}


TEST(WicImageContext, APngWithoutMetadataLoadsPremultipliedAndUnturned)
{
   wic_test::fixture f;
   auto pimage = f.decoded(wic_test::memory_of_hex(wic_test::PNG_STRAIGHT_HEX));
   EXPECT_EQ(pimage->m_estatus, ::success);
   EXPECT_TRUE(pimage->has_flag(::e_flag_success));
   EXPECT_FALSE(pimage->has_flag(::e_flag_timed_out));
   EXPECT_FALSE(pimage->has_flag(::e_flag_failure));
   EXPECT_EQ(pimage->m_iOrientation, -1);
   ASSERT_EQ(pimage->m_size, (::size_type < int >{ 2, 1 }));
   EXPECT_EQ(*pimage->pixel_address(0, 0), 0x80800000u) << "straight (255, 0, 0, 128) is B 0, G 0, R 128, A 128";
   EXPECT_EQ(*pimage->pixel_address(1, 0), 0xFF0000FFu);
}


// The thread that makes the windows never joined COM: its first picture still decodes.
TEST(WicImageContext, AThreadOutsideComStillDecodesItsPictures)
{
   wic_test::fixture f;
   bool bOk = false;
   ::size_type < int > size;
   std::thread thread([&]()
   {
      auto pimage = f.decoded(wic_test::memory_of_hex(wic_test::PNG_STRAIGHT_HEX));
      bOk = pimage->is_ok();
      size = pimage->m_size;
   });
   thread.join();
   EXPECT_TRUE(bOk);
   EXPECT_EQ(size, (::size_type < int >{ 2, 1 }));
}


TEST(WicImageContext, EmptyOrBrokenBytesLeaveTheImageFailed)
{
   wic_test::fixture f;
   auto memoryTruncated = wic_test::memory_of_hex(wic_test::PNG_STRAIGHT_HEX);
   memoryTruncated.set_size(40);
   // 32-bit BMPs whose headers claim 65536 x 65536 (bottom-up, then top-down) over 16 bytes of
   // pixels: the decoder's own copy of such a picture would overflow its 32-bit byte count.
   const char * pszHugeBmpHeader = "424D4600000000000000360000002800000000000100%s01002000000000000000000000000000000000000000000000000000";
   for (auto & memory : { ::memory(), memoryTruncated, wic_test::memory_of_bytes("not a picture"),
      wic_test::memory_of_hex(huge_bmp_hex(pszHugeBmpHeader, "00000100").c_str()), wic_test::memory_of_hex(huge_bmp_hex(pszHugeBmpHeader, "0000FFFF").c_str()) })
   {
      auto pimage = f.decoded(memory);
      EXPECT_EQ(pimage->m_estatus, ::error_failed);
      EXPECT_FALSE(pimage->has_flag(::e_flag_success));
      EXPECT_TRUE(pimage->has_flag(::e_flag_failure));
      EXPECT_FALSE(pimage->is_ok());
   }
}


TEST(WicImageContext, ExifOrientationSixTurnsTheLoadedPicture)
{
   wic_test::fixture f;
   auto pimage = f.decoded(wic_test::memory_of_hex(wic_test::TIFF_ORIENTATION_6_HEX));
   ASSERT_TRUE(pimage->is_ok());
   // Read by the second query, /ifd/{ushort=274}, and applied once: the pixels are upright now.
   EXPECT_EQ(pimage->m_iOrientation, 1);
   ASSERT_EQ(pimage->m_size, (::size_type < int >{ 2, 4 })) << "width and height swapped";
   auto uRed = (*pimage->pixel_address(1, 0) >> 16) & 0xFF;
   EXPECT_GT(uRed, 200u) << "the top-left corner turned to the top right";
   // Wine's JPEG decoder gives no metadata (the queries fail): the EXIF block is read directly.
   auto pimageJpeg = f.decoded(wic_test::memory_of_hex(wic_test::JPEG_ORIENTATION_6_HEX));
   ASSERT_TRUE(pimageJpeg->is_ok());
   EXPECT_EQ(pimageJpeg->m_iOrientation, 1);
   ASSERT_EQ(pimageJpeg->m_size, (::size_type < int >{ 2, 4 }));
   // The stored corner pixel is smeared by the compression to a dark green (Pillow reads
   // (7, 136, 0)); turned, it is the top-right one.
   auto green = [&](int x, int y) { return (*pimageJpeg->pixel_address(x, y) >> 8) & 0xFF; };
   EXPECT_LT(green(1, 0), 160u);
   EXPECT_GT(green(0, 0), 180u);
   EXPECT_GT(green(1, 3), 240u);
}


TEST(WicImageContext, GifDelaysAndDisposalsAsTheFramesGiveThem)
{
   struct case_t { bool bControl; int iDelay; int iDisposal; long long iSecond; long long iNanosecond; int iStored; };
   const case_t cases[] =
   {
      { true, 0, 1, 0, 90'000'000, 1 },
      { true, 1, 2, 0, 90'000'000, 2 },
      { true, 2, 3, 0, 20'000'000, 3 },
      { true, 150, 0, 1, 500'000'000, 0 },
      { true, 10, 4, 0, 100'000'000, 0 },
      { true, 10, 7, 0, 100'000'000, 0 },
      { false, 0, 0, 0, 90'000'000, 0 },
   };
   std::vector < wic_test::gif_frame > framea;
   for (auto & c : cases)
   {
      wic_test::gif_frame frame;
      frame.m_bControl = c.bControl;
      frame.m_iDelay = c.iDelay;
      frame.m_iDisposal = c.iDisposal;
      framea.push_back(frame);
   }
   wic_test::fixture f;
   auto pframea = wic_frames_of(f, wic_test::gif_bytes(1, 1, true, 0, framea));
   ASSERT_EQ(pframea->m_framea.get_count(), (::collection::count) std::size(cases));
   for (size_t i = 0; i < std::size(cases); i++)
   {
      auto & pframe = pframea->m_framea[(::collection::index) i];
      EXPECT_EQ(pframe->m_timeDelay.m_iSecond, cases[i].iSecond) << i;
      EXPECT_EQ(pframe->m_timeDelay.m_iNanosecond, cases[i].iNanosecond) << i;
      EXPECT_EQ(pframe->m_iDisposal, cases[i].iStored) << i;
      EXPECT_EQ(pframe->m_iFrame, (long long) i);
   }
}


TEST(WicImageContext, GifFramesComposeOnTheLogicalScreen)
{
   wic_test::fixture f;
   std::vector < wic_test::gif_frame > framea(2);
   framea[0].m_iWidth = 4;
   framea[0].m_iHeight = 4;
   framea[1] = { 2, 2, 2, 2, 2, true, 30, 1 };
   auto pframea = wic_frames_of(f, wic_test::gif_bytes(4, 4, true, 0, framea));
   ASSERT_EQ(pframea->m_framea.get_count(), 2);
   EXPECT_EQ(pframea->m_size, (::size_type < int >{ 4, 4 }));
   auto pimage1 = pframea->m_framea[1]->m_pimage;
   ASSERT_EQ(pimage1->m_size, (::size_type < int >{ 4, 4 }));
   EXPECT_EQ(*pimage1->pixel_address(0, 0), 0xFFFF0000u) << "frame 0's red stays beside the partial frame";
   EXPECT_EQ(*pimage1->pixel_address(3, 3), 0xFF0000FFu);
   EXPECT_EQ(pframea->m_framea[1]->m_rectangle, (::rectangle_type < int >{ 2, 2, 4, 4 }));
}


TEST(WicImageContext, GifBackgroundIsTheGlobalTablesEntryOrTransparent)
{
   wic_test::fixture f;
   std::vector < wic_test::gif_frame > framea(1);
   EXPECT_EQ(wic_frames_of(f, wic_test::gif_bytes(1, 1, false, 0, framea))->m_colorBackground, (::color::color{ 0, 0, 0, 0 }));
   EXPECT_EQ(wic_frames_of(f, wic_test::gif_bytes(1, 1, true, 0, framea))->m_colorBackground, (::color::color{ 255, 0, 0, 255 }));
   EXPECT_EQ(wic_frames_of(f, wic_test::gif_bytes(1, 1, true, 9, framea))->m_colorBackground, (::color::color{ 0, 0, 0, 0 })) << "index beyond the table";
   EXPECT_THROW(wic_frames_of(f, "GIF89a"), ::exception);
}


// Outside input: more frames than the limit, or a logical screen wider than a picture may
// be, are refused before any frame is decoded, and the loaded image stays failed.
TEST(WicImageContext, GifsPastTheFrameOrScreenLimitAreRefused)
{
   wic_test::fixture f;
   std::vector < wic_test::gif_frame > framea(1);
   EXPECT_EQ(wic_frames_of(f, wic_test::gif_bytes(32768, 1, true, 0, framea))->m_size.cx, 32768);
   EXPECT_THROW(wic_frames_of(f, wic_test::gif_bytes(32769, 1, true, 0, framea)), ::exception);
   std::vector < wic_test::gif_frame > frameaMany(::imaging_wic::image_context::s_uMaxFrames + 1);
   auto strMany = wic_test::gif_bytes(1, 1, true, 0, frameaMany);
   EXPECT_THROW(wic_frames_of(f, strMany), ::exception);
   temporary_folder folder("wic_gif_limit_");
   folder.write("many.gif", strMany);
   ::image::load_options loadoptions;
   loadoptions.cache = false;
   auto pimage = f.m_pcontext->get_image(::payload(folder.path("many.gif")), loadoptions);
   EXPECT_FALSE(pimage->is_ok());
   EXPECT_EQ(pimage->m_estatus, ::error_failed);
}


TEST(WicImageContext, AOneFrameGifLoadsAsAStillPicture)
{
   wic_test::fixture f;
   temporary_folder folder("wic_gif_");
   std::vector < wic_test::gif_frame > framea(1);
   framea[0].m_uchIndex = 1;
   folder.write("one.gif", wic_test::gif_bytes(1, 1, true, 0, framea));
   ::image::load_options loadoptions;
   loadoptions.cache = false;
   auto pimage = f.m_pcontext->get_image(::payload(folder.path("one.gif")), loadoptions);
   ASSERT_TRUE(pimage->is_ok());
   EXPECT_EQ(wic_frames_of(f, wic_test::gif_bytes(1, 1, true, 0, framea))->m_framea.get_count(), 1);
   pimage->map();
   EXPECT_EQ(*pimage->pixel_address(0, 0), 0xFF00FF00u);
}


TEST(WicImageContext, ABackgroundLoadReturnsAtOnceAndCallsBackOnTheQueuesThread)
{
   wic_test::fixture f;
   temporary_folder folder("wic_async_");
   auto memoryPng = wic_test::memory_of_hex(wic_test::PNG_STRAIGHT_HEX);
   folder.write("a.png", std::string((const char *) memoryPng.data(), (size_t) memoryPng.size()));
   // The local queue is held busy until the load has been handed over.
   auto phappeningGo = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());
   std::atomic < ::task * > ptaskWorker{ nullptr };
   f.m_pcontext->m_pmanagerLocalLoad->handle_asynchronously(::procedure_of([&]() { ptaskWorker = ::current_task(); phappeningGo->_timed_wait({ 30, 0 }); }));
   auto phappeningDone = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());
   std::atomic < ::task * > ptaskCallback{ nullptr };
   std::atomic < bool > bOkInCallback{ false };
   ::image::load_options loadoptions;
   loadoptions.sync = false;
   loadoptions.cache = false;
   loadoptions.callback = ::callable_function_of < void(::image::image *) >::make([&](::image::image * pimage)
      {
         bOkInCallback = pimage->is_ok();
         ptaskCallback = ::current_task();
         phappeningDone->set_happening();
      });
   auto pimage = f.m_pcontext->get_image(::payload(folder.path("a.png")), loadoptions);
   EXPECT_FALSE(pimage->is_ok());
   EXPECT_EQ(pimage->m_estatus, ::error_failed);
   phappeningGo->set_happening();
   ASSERT_TRUE(phappeningDone->_timed_wait({ 30, 0 }));
   EXPECT_TRUE(bOkInCallback);
   EXPECT_EQ(ptaskCallback.load(), ptaskWorker.load());
   EXPECT_NE(ptaskCallback.load(), ::current_task());
   EXPECT_TRUE(pimage->is_ok());
}


TEST(WicImageContext, APictureSavedByTheContextLoadsBackThroughItsQueue)
{
   wic_test::fixture f;
   temporary_folder folder("wic_round_");
   auto pimage = f.image_of(3, 2, 0xFF204060u);
   *pimage->pixel_address(2, 1) = 0x80400000u;
   f.m_pcontext->save_image(::payload(folder.path("out.png")), pimage, { e_image_format_png });
   auto pimageLoaded = f.m_pcontext->get_image(::payload(folder.path("out.png")), {});
   ASSERT_TRUE(pimageLoaded->is_ok());
   pimageLoaded->map();
   EXPECT_EQ(*pimageLoaded->pixel_address(0, 0), 0xFF204060u);
   EXPECT_EQ(*pimageLoaded->pixel_address(2, 1), 0x80400000u) << "premultiplied in, premultiplied out";
   // The context let go is freed, and with it the pictures it keeps by id.
   auto pimageKept = f.m_pcontext->image_from_id(f.m_pcontext->create_image_id(1, 1, nullptr, -1));
   ASSERT_TRUE(pimageKept);
   ASSERT_EQ((long long) pimageKept->m_countReference, 2);
   f.m_pcontext.release();
   EXPECT_EQ((long long) pimageKept->m_countReference, 1);
}


// Outside input: a picture wider or higher than the cap is refused before its pixels
// are allocated, though our own encoder writes it.
TEST(WicImageContext, PicturesAboveTheSideLimitAreRefused)
{
   wic_test::fixture f;
   struct size_case { int cx; int cy; bool bLoads; };
   const size_case casea[] = { { 32768, 1, true }, { 32769, 1, false }, { 1, 32769, false } };
   for (auto & c : casea)
   {
      ::memory memory;
      f.m_pcontext->encode_image(memory, f.image_of(c.cx, c.cy, 0xff336699u), { e_image_format_png });
      ASSERT_FALSE(memory.is_empty()) << c.cx << "x" << c.cy;
      auto pimage = f.decoded(memory);
      EXPECT_EQ(pimage->is_ok(), c.bLoads) << c.cx << "x" << c.cy;
      EXPECT_EQ(pimage->m_size.cx > 0, c.bLoads) << c.cx << "x" << c.cy;
   }
}


// Each queue loads while the other is held: a load sent to the wrong one would wait out its
// time (shortened here) and fail.
TEST(WicImageContext, EachQueueLoadsWhileTheOtherIsHeld)
{
   wic_test::fixture f;
   f.m_pcontext->m_timeUrlLoadTimeout = { 3, 0 };
   f.m_pcontext->m_timeLocalLoadTimeout = { 3, 0 };
   temporary_folder folder("wic_queues_");
   folder.write("a.png", png_bytes());
   loopback_test::loopback_http_server server;
   server.m_mapAnswer["/a.png"] = { 200, "Content-Type: image/png\r\n", png_bytes() };
   server.start();
   {
      held_queue held(f.m_pcontext->m_pmanagerUrlLoad);
      auto pimage = f.m_pcontext->get_image(::payload(folder.path("a.png")), synchronous_uncached());
      EXPECT_TRUE(pimage->is_ok()) << "a local file while the web queue is busy";
   }
   {
      held_queue held(f.m_pcontext->m_pmanagerLocalLoad);
      auto pimage = f.m_pcontext->get_image(::payload(::file::path((server.base_url() + "/a.png").c_str())), synchronous_uncached());
      EXPECT_TRUE(pimage->is_ok()) << "a web address while the local queue is busy";
      ASSERT_TRUE(pimage->m_size.cx > 0);
      EXPECT_EQ(*pimage->pixel_address(1, 0), 0xFF0000FFu);
   }
   server.stop();
}


TEST(WicImageContext, ASynchronousLoadFromItsQueuesOwnThreadRunsThereAtOnce)
{
   wic_test::fixture f;
   f.m_pcontext->m_timeLocalLoadTimeout = { 3, 0 };
   temporary_folder folder("wic_own_queue_");
   folder.write("a.png", png_bytes());
   std::atomic < bool > bOk{ false };
   std::atomic < ::task * > ptaskWorker{ nullptr };
   std::atomic < ::task * > ptaskCallback{ nullptr };
   auto loadoptions = synchronous_uncached();
   loadoptions.callback = ::callable_function_of < void(::image::image *) >::make([&](::image::image *) { ptaskCallback = ::current_task(); });
   auto phappeningDone = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());
   f.m_pcontext->m_pmanagerLocalLoad->handle_asynchronously(::procedure_of([&]()
      {
         ptaskWorker = ::current_task();
         bOk = f.m_pcontext->get_image(::payload(folder.path("a.png")), loadoptions)->is_ok();
         phappeningDone->set_happening();
      }));
   ASSERT_TRUE(phappeningDone->_timed_wait({ 30, 0 }));
   EXPECT_TRUE(bOk) << "not posted behind itself";
   EXPECT_EQ(ptaskCallback.load(), ptaskWorker.load());
}


TEST(WicImageContext, ASynchronousLoadThatTimesOutIsReportedAndNeverFilledLater)
{
   ::trace_test::recording_tracer tracer;
   ::trace_test::system_tracer_scope scope(&tracer);
   wic_test::fixture f;
   f.m_pcontext->m_timeLocalLoadTimeout = { 0, 300'000'000 };
   temporary_folder folder("wic_timeout_");
   folder.write("a.png", png_bytes());
   std::atomic < int > iCallbacks{ 0 };
   auto loadoptions = synchronous_uncached();
   loadoptions.callback = ::callable_function_of < void(::image::image *) >::make([&](::image::image *) { iCallbacks++; });
   ::pointer < ::image::image > pimage;
   {
      held_queue held(f.m_pcontext->m_pmanagerLocalLoad);
      pimage = f.m_pcontext->get_image(::payload(folder.path("a.png")), loadoptions);
      EXPECT_FALSE(pimage->is_ok());
      EXPECT_EQ(pimage->m_estatus, ::error_wait_timeout) << "the time-out is the error";
      EXPECT_EQ(iCallbacks, 1) << "the callback hears of the end";
      EXPECT_EQ(tracer.count_containing("Image load timed out: " + std::string(folder.path("a.png").c_str())), 1);
   }
   drain_queue(f.m_pcontext->m_pmanagerLocalLoad);
   EXPECT_FALSE(pimage->is_ok()) << "the abandoned load does not fill the image it failed";
   EXPECT_EQ(pimage->m_estatus, ::error_wait_timeout);
   EXPECT_EQ(pimage->m_size.cx, 0);
   EXPECT_EQ(iCallbacks, 1);
}


// Each frame keeps a picture of the whole logical screen, so the frame cap alone let a
// small file ask for a terabyte.
TEST(WicImageContext, GifFramesTogetherStayWithinTheirBudget)
{
   struct budget_case { unsigned long long uFrames; unsigned int uWidth; unsigned int uHeight; bool bFits; };
   const budget_case cases[] =
   {
      { 4, 8192, 8192, true }, { 5, 8192, 8192, false }, { 4096, 128, 512, true }, { 4097, 128, 512, false },
      { 4096, 8192, 8192, false }, { 1, 32768, 8192, true }, { 2, 32768, 8192, false }, { 0, 65535, 65535, true }, { 7, 0, 8192, true },
   };
   for (auto & c : cases)
   {
      EXPECT_EQ(::imaging_wic::image_context::gif_frames_fit_budget(c.uFrames, c.uWidth, c.uHeight), c.bFits) << c.uFrames << " x " << c.uWidth << " x " << c.uHeight;
   }
   wic_test::fixture f;
   std::vector < wic_test::gif_frame > framea(5);
   EXPECT_THROW(wic_frames_of(f, wic_test::gif_bytes(8192, 8192, true, 0, framea)), ::exception) << "refused before a frame is decoded";
   std::vector < wic_test::gif_frame > frameaFour(4);
   EXPECT_EQ(wic_frames_of(f, wic_test::gif_bytes(2048, 2048, true, 0, frameaFour))->m_framea.get_count(), 4);
}


TEST(WicImageContext, ALockedBlockMustHoldEveryRow)
{
   struct lock_case { unsigned int uWidth; unsigned int uHeight; unsigned int uStride; unsigned int uSize; bool bHolds; };
   const lock_case cases[] =
   {
      { 4, 3, 16, 48, true }, { 4, 3, 16, 47, false }, { 4, 3, 20, 56, true }, { 4, 3, 20, 55, false },
      { 4, 3, 12, 100, false }, { 1, 1, 4, 4, true }, { 1, 1, 4, 3, false }, { 8, 1, 32, 32, true },
      { 65536, 65536, 0, 4294967295u, false }, { 1 << 30, 2, 0, 4294967295u, false }, { 3, 0, 0, 0, true },
   };
   for (auto & c : cases)
   {
      EXPECT_EQ(::imaging_wic::image_context::lock_holds_rows(c.uWidth, c.uHeight, c.uStride, c.uSize), c.bHolds) << c.uWidth << " x " << c.uHeight << " stride " << c.uStride << " size " << c.uSize;
   }
}
