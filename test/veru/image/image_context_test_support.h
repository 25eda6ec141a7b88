#pragma once


#include "veru/factory/factory.h"
#include "veru/image/image.h"
#include "veru/image/image_context.h"
#include "veru/platform/application.h"
#include "veru/platform/system.h"

#include <string>
#include <vector>


namespace image_context_test
{


   // A base context that loads synchronously through the general loader and records which
   // decoder the data reached.
   class recording_context :
      public ::image::image_context
   {
   public:


      std::vector < std::string > m_straDecoder;
      // Frames the animated path gives: each a 1 x 1 picture of the colour.
      std::vector < unsigned int > m_uaFrameColour;


      void _load_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions) override
      {
         _load_image_payload(pimage, payload, true);
         loadoptions.callback(pimage);
      }

      void _decode_image(::image::image * pimage, ::memory & memory) override
      {
         m_straDecoder.push_back("picture");
         ::image::image_context::_decode_image(pimage, memory);
      }

      void _decode_frames(::image::image * pimageCanvas, ::pointer < ::image::image_frame_array > & pframea, ::memory & memory) override;

      void load_svg_from_memory(::image::image * pimage, ::memory & memory) override
      {
         m_straDecoder.push_back("svg");
      }


   };


   // A system whose factory makes plain images, with a recording context.
   class fixture
   {
   public:


      ::pointer < ::platform::system > m_psystem = ::pointer < ::platform::system >::adopt(new ::platform::system());
      ::pointer < recording_context > m_pcontext = ::pointer < recording_context >::adopt(new recording_context());


      fixture()
      {
         m_psystem->m_pfactoryProcess->add_factory_item < ::image::image, ::image::image >();
         // Files are reached through the application's file context and the system's file system.
         auto papplication = ::pointer < ::platform::application >::adopt(new ::platform::application());
         papplication->m_pcontext = papplication.m_p;
         m_psystem->set_application(static_cast < ::pointer < ::platform::application > && >(papplication));
         m_psystem->create_file_services();
         m_pcontext->initialize(m_psystem.get());
      }


      ::pointer < ::image::image > image_of(int cx, int cy, unsigned int uPixel)
      {
         auto pimage = m_pcontext->create_image({ cx, cy }, nullptr, -1, 1);
         pimage->clear(uPixel);
         return pimage;
      }


   };


} // namespace image_context_test
