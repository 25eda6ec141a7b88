#pragma once


#include "veru/image/image_context.h"
#include "veru/task/time.h"


class handler_manager;
struct IStream;
struct IWICImagingFactory;
struct IWICBitmapSource;
struct IWICMetadataQueryReader;
struct IWICBitmapDecoder;
namespace file { class file; }
namespace color { class color; }


namespace imaging_wic
{


   // The image context on the Windows Imaging Component: loads on two single-threaded
   // queues (web addresses and everything else), decodes and encodes through COM.
   class image_context :
      virtual public ::image::image_context
   {
   public:


      static constexpr int s_iUrlTimeoutSeconds = 60;
      static constexpr int s_iLocalTimeoutSeconds = 15;
      // GIF frames decoded at most.
      static constexpr unsigned int s_uMaxFrames = 4096;
      // Every GIF frame keeps a picture of the whole logical screen: their pixels together, in bytes, at most.
      static constexpr unsigned long long s_uMaxGifFrameBytes = 1ull << 30;


      ::pointer < ::handler_manager > m_pmanagerUrlLoad;
      ::pointer < ::handler_manager > m_pmanagerLocalLoad;
      // How long a load may take on each queue.
      ::veru::time m_timeUrlLoadTimeout{ s_iUrlTimeoutSeconds, 0 };
      ::veru::time m_timeLocalLoadTimeout{ s_iLocalTimeoutSeconds, 0 };


      image_context();
      ~image_context() override;


      void initialize(::particle * pparticleOwner) override;
      void destroy() override;


      void _decode_frames(::image::image * pimageCanvas, ::pointer < ::image::image_frame_array > & pframea, ::memory & memory) override;
      void _load_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions) override;
      // The encoder's save into memory: TGA by the base writer, the rest through WIC.
      void encode_image(::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions) override;
      void _decode_image(::image::image * pimage, ::memory & memory) override;

      virtual bool save_image_to_file(::file::file * pfile, ::image::image * pimage, const ::image::save_options & saveoptions);
      virtual bool encode_image_to_stream(IStream * pstream, ::image::image * pimage, const ::image::save_options & saveoptions);

      // True for "http:/" and "https:/" in front, ASCII letters in any case.
      static bool is_url_path(const ::scoped_string & scopedstrPath);
      // The JPEG "ImageQuality" of a quality in percent: 1.0 from 100 up, 0.0 from 0 down.
      static float jpeg_image_quality(int iQuality);
      static IWICImagingFactory * create_imaging_factory();
      static bool copy_bitmap_source_to_image(::image::image * pimage, IWICBitmapSource * psource, IWICImagingFactory * pfactory);
      // Whether a locked block of that stride and size holds the rows of 32-bit pixels.
      static bool lock_holds_rows(unsigned int uWidth, unsigned int uHeight, unsigned int uStride, unsigned int uSize);
      // Whether the frames' full-screen pictures stay within s_uMaxGifFrameBytes.
      static bool gif_frames_fit_budget(unsigned long long uFrames, unsigned int uWidth, unsigned int uHeight);
      static ::color::color get_gif_background_color(IWICMetadataQueryReader * preader, IWICBitmapDecoder * pdecoder, IWICImagingFactory * pfactory);


   protected:


      // The encoded file appended to the memory; false when the encoder failed.
      bool encode_into(::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions);


   };


} // namespace imaging_wic
