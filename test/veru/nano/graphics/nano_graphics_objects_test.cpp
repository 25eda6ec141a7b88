#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/factory/factory.h"
#include "veru/memory/memory.h"
#include "veru/nano/graphics/brush.h"
#include "veru/nano/graphics/defer_create_nano_graphics.h"
#include "veru/nano/graphics/device.h"
#include "veru/nano/graphics/font.h"
#include "veru/nano/graphics/graphics.h"
#include "veru/nano/graphics/icon.h"
#include "veru/nano/graphics/pen.h"
#include "veru/nano/nano.h"
#include "veru/platform/system.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   // Keeps what the byte form of load was given.
   class nano_graphics_byte_icon :
      public ::nano::graphics::icon
   {
   public:


      using ::nano::graphics::icon::load;


      std::string m_strLoaded;


      void load(const void * p, memsize iSize) override
      {

         m_strLoaded.assign((const char *) p, (size_t) iSize);

      }


   };


   // Overrides the other form: the bytes' form wraps them in a block and hands that on.
   class nano_graphics_block_icon :
      public ::nano::graphics::icon
   {
   public:


      using ::nano::graphics::icon::load;


      std::string m_strLoaded;


      void load(const ::memory & memory) override
      {

         m_strLoaded.assign((const char *) memory.data(), (size_t) memory.size());

      }


   };


   class nano_graphics_test_department :
      public ::nano::graphics::graphics
   {
   };


   template < typename TYPE >
   std::string nano_graphics_construct_failure(::particle * pparticle)
   {

      ::pointer < TYPE > p;

      try
      {

         ::factory::__øconstruct(pparticle, pparticle->factory_map(), p);

      }
      catch (const ::exception & exception)
      {

         EXPECT_FALSE(p);

         return exception.m_strMessage.c_str();

      }

      return "created";

   }


} // namespace


TEST(NanoGraphicsObjects, NewObjectsAreUnmadeAndEmpty)
{

   ::nano::graphics::pen pen;
   ::nano::graphics::brush brush;
   ::nano::graphics::font font;
   ::nano::graphics::device device;

   for (::nano::graphics::object * pobject : { (::nano::graphics::object *) &pen, (::nano::graphics::object *) &brush, (::nano::graphics::object *) &font })
   {

      EXPECT_TRUE(pobject->m_bModified);

      EXPECT_EQ(pobject->m_pobjectImplementation, nullptr);

      EXPECT_EQ(pobject->get_os_data(), nullptr);

   }

   EXPECT_EQ(pen.m_color, (::color::color{ 0, 0, 0, 0 }));
   EXPECT_EQ(brush.m_color, (::color::color{ 0, 0, 0, 0 }));
   EXPECT_TRUE(font.m_strFaceName.is_empty());
   EXPECT_FALSE(font.m_bBold);
   EXPECT_EQ(device.m_size, (::size_type < int >{ 0, 0 }));
   EXPECT_EQ(device.get_text_extent("text", &font), (::size_type < int >{ 0, 0 }));

}


TEST(NanoGraphicsObjects, IconLoadFromMemoryHandsOnItsBytes)
{

   nano_graphics_byte_icon icon;

   ::memory memory("PNG\0bytes", 9);

   icon.load(memory);

   EXPECT_EQ(icon.m_strLoaded, std::string("PNG\0bytes", 9));

   nano_graphics_block_icon iconBlock;

   iconBlock.load("GIF\0bytes", 9);

   EXPECT_EQ(iconBlock.m_strLoaded, std::string("GIF\0bytes", 9));

}


TEST(NanoGraphicsObjects, UnregisteredObjectsCannotBeMade)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   EXPECT_EQ(nano_graphics_construct_failure < ::nano::graphics::brush >(psystem), "No factory for type : 'nano::graphics::brush'");
   EXPECT_EQ(nano_graphics_construct_failure < ::nano::graphics::font >(psystem), "No factory for type : 'nano::graphics::font'");
   EXPECT_EQ(nano_graphics_construct_failure < ::nano::graphics::pen >(psystem), "No factory for type : 'nano::graphics::pen'");
   EXPECT_EQ(nano_graphics_construct_failure < ::nano::graphics::icon >(psystem), "No factory for type : 'nano::graphics::icon'");
   EXPECT_EQ(nano_graphics_construct_failure < ::nano::graphics::device >(psystem), "No factory for type : 'nano::graphics::device'");
   EXPECT_EQ(nano_graphics_construct_failure < ::nano::graphics::graphics >(psystem), "No factory for type : 'nano::graphics::graphics'");

}


TEST(NanoGraphicsObjects, DeferredDepartmentIsTheSystemsOneAndASetReferenceStays)
{

   auto psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());

   psystem->m_pfactoryProcess->add_factory_item < nano_graphics_test_department, ::nano::graphics::graphics >();

   ::pointer < ::nano::graphics::graphics > pgraphics;

   ::defer_create_nano_graphics(psystem, pgraphics);

   ASSERT_NE(dynamic_cast < nano_graphics_test_department * >(pgraphics.get()), nullptr);
   EXPECT_EQ(pgraphics.get(), psystem->nano()->m_pgraphics.get());

   auto pgraphicsOther = ::pointer < ::nano::graphics::graphics >::adopt(new nano_graphics_test_department());

   auto pgraphicsSet = pgraphicsOther;

   ::defer_create_nano_graphics(psystem, pgraphicsSet);

   EXPECT_EQ(pgraphicsSet.get(), pgraphicsOther.get());

}
