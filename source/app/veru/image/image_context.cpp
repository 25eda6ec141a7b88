#include "veru/image/image_context.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/path.h"
#include "veru/heap/critical_section.h"
#include "veru/image/icon.h"
#include "veru/image/image.h"
#include "veru/payload/numeric_narrowing.h"
#include "veru/payload/payload.h"
#include "veru/string_array/string_array.h"

#include <cstdint>
#include <cstdio>
#include <cstring>


namespace image
{


   namespace
   {

      // Keys of images registered from pixels; only these are the caller's to let go.
      constexpr const char * s_pszImagePointerPrefix = "::image::image_pointer://";

   } // namespace


   image_context::image_context() = default;


   image_context::~image_context()
   {

      m_mapPool.clear();

      delete_critical_section(m_pcriticalsection);

   }


   void image_context::initialize(::particle * pparticleOwner)
   {

      ::object::initialize(pparticleOwner);

      if (!m_pcriticalsection)
      {

         new_critical_section(&m_pcriticalsection);

      }

   }


   long long image_context::finalize()
   {

      {

         ::heap::critical_section_guard guard(m_pcriticalsection);

         m_mapKeyById.clear();

         m_mapIdByKey.clear();

         m_mapImageByKey.clear();

      }

      return ::object::finalize();

   }


   ::pointer < ::image::image > image_context::create_image(const ::size_type < int > & size, const unsigned int * pimage32, int iScan, unsigned long long eflagCreate)
   {

      auto pimage = new_image();

      // A width past the int range's quarter has no stride: the create below refuses it.
      if (!pimage->create(size, pimage32, iScan > 0 ? iScan : saturated_number < int >(size.cx * 4LL), eflagCreate, false))
      {

         throw ::exception(::error_failed);

      }

      pimage->map();

      return pimage;

   }


   ::pointer < ::image::image > image_context::new_image()
   {

      ::pointer < ::image::image > pimage;

      ::factory::__øconstruct(this, factory_map(), pimage);

      if (!pimage)
      {

         throw ::exception(::error_failed);

      }

      return pimage;

   }


   ::image::pooled_image image_context::get_pooled_image(const ::size_type < int > & size)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      auto & imagea = m_mapPool[size];

      if (imagea.is_empty())
      {

         return { create_image(size, nullptr, -1, 1), this };

      }

      ::pointer < ::image::image > pimage = imagea.last();

      imagea.erase(imagea.get_upper_bound());

      return { pimage, this };

   }


   void image_context::release_pooled_image(::image::image * pimage)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      m_mapPool[pimage->m_size].add(pimage);

   }


   int image_context::image_id(const ::string & strKey)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      int iId = 0;

      if (m_mapIdByKey.lookup(strKey, iId))
      {

         return iId;

      }

      iId = m_iNextId++;

      m_mapKeyById[iId] = strKey;

      m_mapIdByKey[strKey] = iId;

      return iId;

   }


   int image_context::create_image_id(int iWidth, int iHeight, const unsigned int * pimage32, int iScan)
   {

      if (iWidth < 1 || iHeight < 1)
      {

         throw ::exception(::error_bad_argument);

      }

      if (iScan < 0)
      {

         iScan = saturated_number < int >(iWidth * 4LL);

      }

      auto pimage = create_image({ iWidth, iHeight }, pimage32, iScan, 1);

      char szKey[64];

      std::snprintf(szKey, sizeof(szKey), "%s%016llx", s_pszImagePointerPrefix, (unsigned long long) (uintptr_t) pimage.get());

      ::string strKey(szKey);

      ::heap::critical_section_guard guard(m_pcriticalsection);

      int iId = m_iNextId++;

      m_mapIdByKey[strKey] = iId;

      m_mapKeyById[iId] = strKey;

      m_mapImageByKey[strKey] = pimage;

      return iId;

   }


   bool image_context::release_image_id(int iId)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      ::string strKey;

      if (!m_mapKeyById.lookup(iId, strKey) || std::strncmp(strKey.c_str(), s_pszImagePointerPrefix, std::strlen(s_pszImagePointerPrefix)) != 0)
      {

         return false;

      }

      m_mapKeyById.erase_key(iId);

      m_mapIdByKey.erase_key(strKey);

      m_mapImageByKey.erase_key(strKey);

      return true;

   }


   ::pointer < ::image::image > image_context::image_from_id(int iId)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      ::file::path path(m_mapKeyById[iId]);

      return image_from_path(path);

   }


   ::pointer < ::image::image > image_context::image_from_path(const ::file::path & path)
   {

      ::heap::critical_section_guard guard(m_pcriticalsection);

      auto & pimage = m_mapImageByKey[path];

      if (!pimage)
      {

         pimage = load_new_image(::payload(path), {});

      }

      return pimage;

   }


   ::pointer < ::image::icon > image_context::get_icon(const ::payload & payload)
   {

      ::pointer < ::image::icon > picon;

      ::factory::__øconstruct(this, factory_map(), picon);

      load_icon(picon, payload);

      return picon;

   }


   ::pointer < ::image::image > image_context::load_new_image(const ::payload & payload, const ::image::load_options & loadoptions)
   {

      auto pimage = new_image();

      load_into_image(pimage, payload, loadoptions);

      return pimage;

   }


   ::pointer < ::image::image > image_context::matter_image_from_folders(const ::string_array & straFolder, const ::string & strName)
   {

      auto pimage = new_image();

      _load_matter_image_from_folders(pimage, straFolder, strName);

      return pimage;

   }


   ::pointer < ::image::image > image_context::get_image_file(const ::string & str)
   {

      auto pimage = new_image();

      _load_image_file(pimage, ::payload(str));

      return pimage;

   }


   ::pointer < ::image::image > image_context::get_image_file_at_size(const ::payload & payload, int iWidth, int iHeight)
   {

      auto pimage = new_image();

      _load_image_file_at_size(pimage, payload, iWidth, iHeight);

      return pimage;

   }


   ::pointer < ::image::image > image_context::get_image_stream(const ::payload & payload)
   {

      auto pimage = new_image();

      _load_image_stream(pimage, payload.as_file_path());

      return pimage;

   }


   void image_context::load_icon(::image::icon * picon, const ::payload & payload)
   {

      _load_icon(picon, payload);

   }


   void image_context::_load_icon(::image::icon * picon, const ::payload & payload)
   {

      ::pointer < ::image::icon_source > psource;

      ::factory::__øconstruct(this, factory_map(), psource);

      if (!psource)
      {

         throw ::exception(::error_failed);

      }

      psource->load_icon_file(payload.as_string());

      picon->set_source(psource);

   }


   void image_context::load_into_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions)
   {

      _load_image(pimage, payload, loadoptions);

   }


   void image_context::_decode_frames(::image::image * pimageCanvas, ::pointer < ::image::image_frame_array > & pframea, ::memory & memory)
   {

   }


   void image_context::_load_image(::image::image * pimage, const ::payload & payload, const ::image::load_options & loadoptions)
   {

   }


   void image_context::_decode_image(::image::image * pimage, ::memory & memory)
   {

   }


   void image_context::no_operation()
   {

   }


   bool image_context::is_acceptable_size(long long iWidth, long long iHeight)
   {

      return iWidth >= 1 && iHeight >= 1 && iWidth <= s_iMaxSide && iHeight <= s_iMaxSide && iWidth * iHeight <= s_iMaxPixels;

   }


} // namespace image
