#include "image_context_test_support.h"
#include "veru/image/image_frame.h"


namespace image_context_test
{


   void recording_context::_decode_frames(::image::image * pimageCanvas, ::pointer < ::image::image_frame_array > & pframea, ::memory & memory)
   {

      m_straDecoder.push_back("frames");

      pframea->m_size = { 1, 1 };

      for (size_t i = 0; i < m_uaFrameColour.size(); i++)
      {

         auto pframe = ::pointer < ::image::image_frame >::adopt(new ::image::image_frame());

         pframe->m_rectangle = { 0, 0, 1, 1 };

         pframe->m_iFrame = (long long) i;

         pframe->m_timeDelay = { 0, 100'000'000 };

         auto pimageFrame = create_image({ 1, 1 }, &m_uaFrameColour[i], 4, 1);

         pframe->compose(pimageCanvas, pimageFrame, pframea);

         pframea->m_framea.add(pframe);

      }

   }


} // namespace image_context_test
