#pragma once


#include "veru/collection/pair_map.h"
#include "veru/collection/pointer_array.h"
#include "veru/geometry/size_type.h"
#include "veru/image/image_options.h"
#include "veru/image/pooled_image.h"
#include "veru/object/object.h"
#include "veru/string/string.h"
#include "veru/string_array/string_array_fwd.h"


class memory;
class payload;
class property_set;
class file_context;
struct critical_section;
namespace file { class path; }


namespace image
{


   class icon;
   class image_frame_array;


   // The system's image service: creates, lends, registers, loads and saves images. A
   // back-end decodes and encodes; the base writes BMP and TGA itself.
   class image_context :
      virtual public ::object
   {
   public:


      // Decoded pictures larger than this on a side, or in all, are refused before allocating.
      static constexpr int s_iMaxSide = 32768;
      static constexpr long long s_iMaxPixels = 256LL * 1024 * 1024;


      ::pair_map < int, ::string > m_mapKeyById;
      ::pair_map < ::string, int > m_mapIdByKey;
      ::pair_map < ::string, ::pointer < ::image::image > > m_mapImageByKey;
      int m_iNextId = 1;
      // Guards the pool and the id maps; re-entrant.
      ::critical_section * m_pcriticalsection = nullptr;
      ::pair_map < ::size_type < int >, ::pointer_array < ::image::image > > m_mapPool;


      image_context();
      ~image_context() override;


      void initialize(::particle * pparticleOwner) override;
      long long finalize() override;


      virtual ::pointer < ::image::image > create_image(const ::size_type < int > & size, const unsigned int * pimage32, int iScan, unsigned long long eflagCreate = 1);
      virtual ::pointer < ::image::image > new_image();
      virtual ::image::pooled_image get_pooled_image(const ::size_type < int > & size);
      virtual void release_pooled_image(::image::image * pimage);
      virtual int image_id(const ::string & strKey);
      virtual int create_image_id(int iWidth, int iHeight, const unsigned int * pimage32, int iScan);
      // Lets go of an image create_image_id registered; ids of paths stay (they are shared).
      virtual bool release_image_id(int iId);
      virtual ::pointer < ::image::image > image_from_id(int iId);
      virtual ::pointer < ::image::image > image_from_path(const ::file::path & path);
      virtual ::pointer < ::image::icon > get_icon(const ::payload & payload);
      virtual ::pointer < ::image::image > load_new_image(const ::payload & payload, const ::image::load_options & loadoptions);
      virtual ::pointer < ::image::image > matter_image(const ::string & strName, const ::image::load_options & loadoptions);
      virtual ::pointer < ::image::image > get_image(const ::payload & payload, const ::image::load_options & loadoptions);
      virtual ::pointer < ::image::image > load_matter_image(const ::string & strName, const ::image::load_options & loadoptions);
      virtual ::pointer < ::image::image > matter_image_from_folders(const ::string_array & straFolder, const ::string & strName);
      virtual ::pointer < ::image::image > get_image_file(const ::string & str);
      virtual ::pointer < ::image::image > get_image_file_at_size(const ::payload & payload, int iWidth, int iHeight);
      virtual ::pointer < ::image::image > get_image_stream(const ::payload & payload);
      virtual void load_icon(::image::icon * picon, const ::payload & payload);
      virtual void _load_icon(::image::icon * picon, const ::payload & payload);
      virtual void load_into_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions);
      virtual void _matter_image(::image::image * pimage, const ::string & strName, const ::image::load_options & loadoptions);
      // Back-end: every frame of animated data into the array; empty here.
      virtual void _decode_frames(::image::image * pimageCanvas, ::pointer < ::image::image_frame_array > & pframea, ::memory & memory);
      // Back-end: honours sync, create_helper_maps and callback; empty here.
      virtual void _load_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions);
      virtual void _load_matter_image(::image::image * pimage, const ::string & strName, const ::image::load_options & loadoptions);
      virtual void _load_matter_image_from_folders(::image::image * pimage, const ::string_array & straFolder, const ::string & strName);
      virtual void _load_image_file(::image::image * pimage, const ::payload & payload);
      virtual void _load_image_file_at_size(::image::image * pimage, const ::payload & payload, int iWidth, int iHeight);
      virtual void _load_image_stream(::image::image * pimage, const ::file::path & path);
      virtual void encode_image(::memory & memory, ::image::image * pimage, const ::image::save_options & saveoptions);
      virtual void save_image(const ::payload & payloadTarget, ::image::image * pimage, const ::image::save_options & saveoptions);
      virtual void create_empty_image_file(const ::file::path & path);
      virtual void no_operation();
      virtual ::pointer < ::image::image > get_image_by_properties(const ::payload & payload, const ::property_set & set);
      virtual void write_image(const ::payload & payloadTarget, ::image::image * pimage, const ::image::save_options & saveoptions);
      virtual void _load_animated_image(::image::image * pimage, ::memory & memory);
      // Recognised SVG becomes a premultiplied image at 96 DPI; other bytes are left alone.
      virtual void load_svg_from_memory(::image::image * pimage, ::memory & memory);
      virtual void _load_image_payload(::image::image * pimage, const ::payload & payload, bool bCacheAllowed);
      // Back-end: one picture from encoded bytes; empty here.
      virtual void _decode_image(::image::image * pimage, ::memory & memory);


      // "<svg" after optional white space and "<?...?>" or "<!...>" prologue items.
      static bool is_svg_memory(const ::memory & memory);
      // At least 4 bytes beginning "gif" in any case.
      static bool is_gif_memory(const ::memory & memory);
      // Sides from 1 to the cap and an area within the pixel cap.
      static bool is_acceptable_size(long long iWidth, long long iHeight);
      // The load options of a property set ("cache" on and "create_helper_maps" off when missing or empty).
      static ::image::load_options load_options_of(const ::property_set & set);
      // The name with "matter://" in front unless it already has it (in any case).
      static ::string matter_path(const ::string & strName);
      // BMP (format 2) and TGA (5) from the pixels, colours un-premultiplied; false for other formats.
      static bool write_base_format(::memory & memory, ::image::image * pimage, int iFormat);


   protected:


      // Steps 1 and 2 of the cached loads: the cache's image for the payload, or null.
      ::pointer < ::image::image > cached_image(const ::payload & payload, const ::image::load_options & loadoptions);
      ::file_context * image_file_context();


   };


} // namespace image
