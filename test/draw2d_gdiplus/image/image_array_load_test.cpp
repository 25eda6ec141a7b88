#include "../gdiplus_test_support.h"
#include "../../veru/file/temporary_folder.h"
#include "veru/image/image_array.h"
#include "veru/image/image_context.h"
#include "veru/image/image_options.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"

#include <gtest/gtest.h>

#include <fstream>


namespace
{


   // The base context, loading synchronously through its general loader (SVG needs no
   // back-end decoder).
   class loading_context :
      public ::image::image_context
   {
   public:


      void _load_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions) override
      {
         _load_image_payload(pimage, payload, true);
      }


   };


   // The GDI+ fixture whose system reads files and makes the loading context.
   class grid_fixture :
      public ::draw2d_gdiplus_test::fixture
   {
   public:


      grid_fixture()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < loading_context, ::image::image_context >();
         auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
         papplication->m_pcontext = papplication.m_p;
         m_psystem->set_application(static_cast < ::pointer < ::platform::application > && >(papplication));
         m_psystem->create_file_services();
      }


   };


} // namespace


TEST(ImageArray, LoadGridReadsAPathThroughTheImageContextAndCutsItsCells)
{
   grid_fixture fixture;
   temporary_folder folder("image_array_grid_");
   const auto path = folder.m_path / "cells.svg";
   std::ofstream(path) << "<svg width='8' height='4'><rect width='4' height='4' fill='#ff0000'/><rect x='4' width='4' height='4' fill='#0000ff'/></svg>";
   auto pimagearray = ::pointer < ::image::image_array >::adopt(new ::image::image_array());
   pimagearray->initialize(fixture.m_psystem.get());
   ASSERT_TRUE(pimagearray->load_grid_natural(fixture.m_psystem.get(), ::payload(::file::path(path.generic_string().c_str())), 2, 1));
   ASSERT_EQ(pimagearray->m_imagea.size(), 2);
   const unsigned int expected[2] = { 0xFFFF0000u, 0xFF0000FFu };
   for (int i = 0; i < 2; i++)
   {
      auto pcell = pimagearray->m_imagea[i];
      EXPECT_EQ(pcell->m_size, (::size_type < int >{ 4, 4 })) << i;
      pcell->map();
      EXPECT_EQ(*pcell->pixel_address(2, 2), expected[i]) << i;
   }
   EXPECT_FALSE(pimagearray->load_grid_natural(fixture.m_psystem.get(), ::payload(::file::path((path.generic_string() + ".missing").c_str())), 2, 1)) << "a source that loads nothing";
   EXPECT_EQ(pimagearray->m_imagea.size(), 2);
}
