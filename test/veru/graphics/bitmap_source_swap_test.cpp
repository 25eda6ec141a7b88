// The POSIX map under the bitmap source (the Windows buffer has its own test with the Windows
// layer).
#ifndef _WIN32


#include "veru/factory/factory.h"
#include "veru/file/path.h"
#include "veru/graphics/bitmap_source_buffer.h"
#include "veru/graphics/buffer_item.h"
#include "veru/graphics/double_buffer.h"
#include "veru/image/image.h"
#include "veru/platform/system.h"
#include "veru/user/interaction/interaction.h"
#include "veru/windowing/window.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>


void veru_posix_factory(::factory::factory * pfactory);


namespace
{


   // Both buffer sides over a scratch folder in place of the machine's program data.
   class scratch_source_buffer :
      public ::graphics::double_buffer,
      public ::graphics::bitmap_source_buffer
   {
   public:


      std::string m_strFolder;


      void initialize_graphics_graphics(::windowing::window * pwindow) override
      {

         ::graphics::double_buffer::initialize_graphics_graphics(pwindow);

         ::graphics::bitmap_source_buffer::initialize_graphics_graphics(pwindow);

      }


      bool is_single_buffer_mode() override { return false; }
      bool swap_buffers() override { return ::graphics::bitmap_source_buffer::swap_buffers(); }
      bool update_bitmap_source(const ::graphics::pixel_block & block) override { return ::graphics::bitmap_source_buffer::update_bitmap_source(block); }
      void set_bitmap_source(const ::string & strName) override { ::graphics::bitmap_source_buffer::set_bitmap_source(strName); }
      void close_bitmap_source() override { ::graphics::bitmap_source_buffer::close_bitmap_source(); }
      ::string get_bitmap_source() override { return ::graphics::bitmap_source_buffer::get_bitmap_source(); }
      ::graphics::buffer_item * get_buffer_item() override { return ::graphics::double_buffer::get_buffer_item(); }
      ::graphics::buffer_item * get_screen_item() override { return ::graphics::double_buffer::get_screen_item(); }
      ::file::path bitmap_source_folder() override { return ::file::path(m_strFolder.c_str()); }


   };


   struct BitmapSourceSwap :
      public ::testing::Test
   {

      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < ::windowing::window > m_pwindow = ::pointer < ::windowing::window >::adopt(new ::windowing::window());
      ::pointer < ::user::interaction > m_pinteraction = ::pointer < ::user::interaction >::adopt(new ::user::interaction());
      ::pointer < scratch_source_buffer > m_pbuffer = ::pointer < scratch_source_buffer >::adopt(new scratch_source_buffer());
      std::string m_strFolder;


      BitmapSourceSwap()
      {

         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();

         ::veru_posix_factory(m_psystem->m_pfactoryProcess);

         char szFolder[] = "/tmp/bitmap_source_XXXXXX";

         m_strFolder = ::mkdtemp(szFolder);

         m_pbuffer->m_strFolder = m_strFolder;

         m_pwindow->m_pinteractionHost = m_pinteraction;

         m_pinteraction->m_layout.state(::user::e_layout_design).m_size = { 40, 30 };

      }


      ~BitmapSourceSwap() override
      {

         m_pbuffer->close_bitmap_source();

         m_pbuffer->destroy_buffer();

         m_pwindow->m_pinteractionHost = nullptr;

         std::filesystem::remove_all(m_strFolder);

      }


      std::string file_bytes(long long iOffset, long long iCount)
      {

         std::ifstream stream(m_strFolder + "/bitmap-source/frames", std::ios::binary);

         stream.seekg(iOffset);

         std::string str((size_t) iCount, '\0');

         stream.read(str.data(), iCount);

         return str.substr(0, (size_t) stream.gcount());

      }


   };


   long long int64_of(const std::string & str, size_t iOffset)
   {

      unsigned long long u = 0;

      for (int i = 7; i >= 0; i--)
      {

         u = (u << 8) | (unsigned char) str[iOffset + i];

      }

      return (long long) u;

   }


} // namespace


TEST_F(BitmapSourceSwap, WindowNameOpensTheSourceAndASwapPublishesTheScreenFrame)
{

   m_pwindow->m_strBitmapSource = "frames";

   m_pbuffer->initialize_graphics_graphics(m_pwindow);

   ASSERT_EQ(m_pbuffer->get_bitmap_source(), "frames");

   EXPECT_EQ(std::filesystem::file_size(m_strFolder + "/bitmap-source/frames"), 0x8000000u);

   int iPassCode = 2;

   auto pitem = m_pbuffer->on_begin_draw(iPassCode);

   ASSERT_NE(pitem, nullptr);

   auto pimage = pitem->m_pimage;

   pimage->m_pimage32Raw[0] = 0xFF112233u;
   pimage->m_pimage32Raw[pimage->m_iScan / 4 + 1] = 0xFF445566u;

   ASSERT_TRUE(m_pbuffer->::graphics::double_buffer::swap_buffers());

   ASSERT_EQ(m_pbuffer->get_screen_item(), pitem);

   ASSERT_TRUE(m_pbuffer->swap_buffers());

   auto header = file_bytes(0, 24);

   ASSERT_EQ(header.size(), 24u);

   EXPECT_EQ(int64_of(header, 0), 1920);
   EXPECT_EQ(int64_of(header, 8), 1080);
   EXPECT_EQ(int64_of(header, 16), 7680);

   auto pixels = file_bytes(24, 7680 + 8);

   ASSERT_EQ(pixels.size(), 7688u);

   EXPECT_EQ((unsigned char) pixels[0], 0x33);
   EXPECT_EQ((unsigned char) pixels[3], 0xFF);
   EXPECT_EQ((unsigned char) pixels[7680 + 4], 0x66);

}


TEST_F(BitmapSourceSwap, SwapWithoutWindowOrSource)
{

   m_pbuffer->initialize_graphics_graphics(m_pwindow);

   EXPECT_EQ(m_pbuffer->get_bitmap_source(), "") << "the window names no source";
   EXPECT_FALSE(m_pbuffer->m_pmemorymap);
   EXPECT_TRUE(m_pbuffer->swap_buffers()) << "nothing to publish";

   m_pwindow->m_pinteractionHost = nullptr;

   EXPECT_FALSE(m_pbuffer->swap_buffers()) << "a window without its interaction";

}


// The graphics thread publishes while the thread that configures the window closes and reopens
// the source: no picture is written into a mapping that is gone.
TEST_F(BitmapSourceSwap, ASourceClosedAndReopenedWhileFramesArePublishedIsNeverWrittenUnmapped)
{

   m_pwindow->m_strBitmapSource = "frames";

   m_pbuffer->initialize_graphics_graphics(m_pwindow);

   int iPassCode = 2;

   ASSERT_NE(m_pbuffer->on_begin_draw(iPassCode), nullptr);

   ASSERT_TRUE(m_pbuffer->::graphics::double_buffer::swap_buffers());

   ASSERT_NE(m_pbuffer->on_begin_draw(iPassCode), nullptr);

   std::atomic < bool > bPublish{ true };

   std::thread threadGraphics([this, &bPublish]()
   {

      while (bPublish)
      {

         m_pbuffer->swap_buffers();

      }

   });

   for (int i = 0; i < 200; i++)
   {

      m_pbuffer->close_bitmap_source();

      m_pbuffer->set_bitmap_source("frames");

   }

   bPublish = false;

   threadGraphics.join();

   ASSERT_EQ(m_pbuffer->get_bitmap_source(), "frames");

   ASSERT_TRUE(m_pbuffer->swap_buffers());

   auto header = file_bytes(0, 24);

   ASSERT_EQ(header.size(), 24u);

   EXPECT_EQ(int64_of(header, 0), 1920);
   EXPECT_EQ(int64_of(header, 16), 7680);

}

#endif
