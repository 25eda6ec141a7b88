#include "veru/image/image_context.h"
#include "veru/exception/exception.h"
#include "veru/file/file_context.h"
#include "veru/file/path.h"
#include "veru/function/callable_function.h"
#include "veru/function/callable_procedure.h"
#include "veru/image/image.h"
#include "veru/image/image_cache.h"
#include "veru/image/image_extension.h"
#include "veru/image/image_frame.h"
#include "veru/memory/memory.h"
#include "veru/payload/path_object.h"
#include "veru/payload/payload.h"
#include "veru/platform/application.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/task/task.h"
#include "veru/task/time.h"
#include "veru/trace/trace_statement.h"

#include <algorithm>
#include <cstdio>
#include <cstring>


namespace image
{


   namespace
   {


      bool image_load_starts_with_no_case(const ::memory & memory, const char * psz)
      {

         auto c = std::strlen(psz);

         if ((size_t) memory.size() < c)
         {

            return false;

         }

         auto p = (const char *) memory.data();

         for (size_t i = 0; i < c; i++)
         {

            char ch = p[i];

            if (ch >= 'A' && ch <= 'Z')
            {

               ch = (char) (ch - 'A' + 'a');

            }

            if (ch != psz[i])
            {

               return false;

            }

         }

         return true;

      }


      double image_load_elapsed_milliseconds(const ::veru::time & timeStart, const ::veru::time & timeEnd)
      {

         return (double) (timeEnd.m_iSecond - timeStart.m_iSecond) * 1000.0 + (double) (timeEnd.m_iNanosecond - timeStart.m_iNanosecond) / 1'000'000.0;

      }


      const char * image_load_past_text(const char * p, const char * pEnd, const char * pszText)
      {

         auto pFound = std::search(p, pEnd, pszText, pszText + std::strlen(pszText));

         return pFound == pEnd ? nullptr : pFound + std::strlen(pszText);

      }


      // Past one declaration, instruction or comment before the root element; null when p
      // starts none of them or it never ends. A comment may hold '>', and so may a document
      // type's internal subset, within its brackets.
      const char * image_load_past_prolog_item(const char * p, const char * pEnd)
      {

         if (pEnd - p >= 4 && std::memcmp(p, "<!--", 4) == 0)
         {

            return image_load_past_text(p + 4, pEnd, "-->");

         }

         if (pEnd - p >= 2 && p[1] == '?')
         {

            return image_load_past_text(p + 2, pEnd, "?>");

         }

         if (pEnd - p < 2 || p[1] != '!')
         {

            return nullptr;

         }

         int iDepth = 0;

         for (p += 2; p < pEnd; p++)
         {

            if (*p == '[')
            {

               iDepth++;

            }
            else if (*p == ']' && iDepth > 0)
            {

               iDepth--;

            }
            else if (*p == '>' && iDepth == 0)
            {

               return p + 1;

            }

         }

         return nullptr;

      }


   } // namespace


   ::string image_context::matter_path(const ::string & strName)
   {

      static const char s_szScheme[] = "matter://";

      ::memory memory(strName.c_str(), (memsize) strName.length());

      if (image_load_starts_with_no_case(memory, s_szScheme))
      {

         return strName;

      }

      return ::string(s_szScheme) + strName;

   }


   ::pointer < ::image::image > image_context::cached_image(const ::payload & payload, const ::image::load_options & loadoptions)
   {

      auto path = payload.as_file_path();

      if (path.is_empty())
      {

         return {};

      }

      if (auto pfilecontext = image_file_context())
      {

         path = pfilecontext->defer_process_path(path);

      }

      if (path.is_empty())
      {

         return {};

      }

      auto pcache = ::image::system_image_cache(this);

      if (!pcache)
      {

         return {};

      }

      return pcache->image_for(path, this);

   }


   ::file_context * image_context::image_file_context()
   {

      return m_pcontext ? m_pcontext->get_file_context() : nullptr;

   }


   namespace
   {


      // One load per cached image: the first request loads, later ones get the pending image
      // (and wait for it when synchronous). The load's end is its callback's call.
      template < typename LOAD >
      ::pointer < ::image::image > image_load_cached(::image::image_context * pimagecontext, ::pointer < ::image::image > pimage, const ::image::load_options & loadoptions, LOAD load)
      {

         auto pcache = ::image::system_image_cache(pimagecontext);

         if (!pcache->begin_load(pimage))
         {

            if (loadoptions.sync)
            {

               pcache->wait_load(pimage);

            }

            return pimage;

         }

         // Asked only while no load runs: a running load writes the picture on its own thread.
         if (pimage->is_ok())
         {

            pcache->end_load(pimage);

            return pimage;

         }

         ::image::load_options loadoptionsOnce = loadoptions;

         ::pointer < ::image::image_cache > pcacheHeld(pcache);

         auto callback = loadoptions.callback;

         loadoptionsOnce.callback = ::callable_function_of < void(::image::image *) >::make([pcacheHeld, callback](::image::image * pimageLoaded)
            {

               pcacheHeld->end_load(pimageLoaded);

               callback(pimageLoaded);

            });

         try
         {

            load(pimage, loadoptionsOnce);

         }
         catch (...)
         {

            pcache->end_load(pimage);

            throw;

         }

         if (loadoptions.sync)
         {

            pcache->end_load(pimage);

         }

         return pimage;

      }


   } // namespace


   ::pointer < ::image::image > image_context::matter_image(const ::string & strName, const ::image::load_options & loadoptions)
   {

      if (!loadoptions.cache)
      {

         auto pimage = new_image();

         _matter_image(pimage, strName, loadoptions);

         return pimage;

      }

      auto pimage = cached_image(::payload(matter_path(strName)), loadoptions);

      if (!pimage)
      {

         return {};

      }

      return image_load_cached(this, pimage, loadoptions, [this, strName](::image::image * p, const ::image::load_options & o) { _matter_image(p, strName, o); });

   }


   ::pointer < ::image::image > image_context::get_image(const ::payload & payload, const ::image::load_options & loadoptions)
   {

      auto load = [this, payload](::image::image * p, const ::image::load_options & o)
      {

         _load_image(p, payload, o);

      };

      if (!loadoptions.cache)
      {

         auto pimage = new_image();

         load(pimage, loadoptions);

         return pimage;

      }

      auto pimage = cached_image(payload, loadoptions);

      if (!pimage)
      {

         return {};

      }

      return image_load_cached(this, pimage, loadoptions, load);

   }


   ::pointer < ::image::image > image_context::load_matter_image(const ::string & strName, const ::image::load_options & loadoptions)
   {

      auto load = [this, strName](::image::image * p, const ::image::load_options & o) { _load_matter_image(p, strName, o); };

      if (!loadoptions.cache)
      {

         auto pimage = new_image();

         load(pimage, loadoptions);

         return pimage;

      }

      auto pimage = cached_image(::payload(matter_path(strName)), loadoptions);

      if (!pimage)
      {

         return {};

      }

      return image_load_cached(this, pimage, loadoptions, load);

   }


   void image_context::_matter_image(::image::image * pimage, const ::string & strName, const ::image::load_options & loadoptions)
   {

      ::image::load_options loadoptionsDefault;

      if (loadoptions.sync)
      {

         _load_matter_image(pimage, strName, loadoptionsDefault);

         return;

      }

      pimage->clear_flag(::e_flag_success);

      ::pointer < ::image::image_context > pimagecontext(this);

      ::pointer < ::image::image > pimageHeld(pimage);

      auto callback = loadoptions.callback;

      ::pointer < ::task > ptask;

      branch(::procedure_of([pimagecontext, pimageHeld, strName, callback]()
         {

            ::image::load_options loadoptionsJob;

            loadoptionsJob.callback = callback;

            pimagecontext->_load_matter_image(pimageHeld, strName, loadoptionsJob);

         }), ptask);

   }


   void image_context::_load_matter_image(::image::image * pimage, const ::string & strName, const ::image::load_options & loadoptions)
   {

      _load_image(pimage, ::payload(::file::path(matter_path(strName))), loadoptions);

   }


   void image_context::_load_matter_image_from_folders(::image::image * pimage, const ::string_array & straFolder, const ::string & strName)
   {

      for (auto & strFolder : straFolder)
      {

         ::file::path path(strFolder);

         _load_image(pimage, ::payload(path / strName), {});

         if (pimage->is_ok())
         {

            return;

         }

      }

   }


   // These three decode through the general loader: an image is never shown as loaded
   // without pixels.
   void image_context::_load_image_file(::image::image * pimage, const ::payload & payload)
   {

      _load_image_payload(pimage, payload, true);

   }


   void image_context::_load_image_file_at_size(::image::image * pimage, const ::payload & payload, int iWidth, int iHeight)
   {

      _load_image_payload(pimage, payload, true);

   }


   void image_context::_load_image_stream(::image::image * pimage, const ::file::path & path)
   {

      _load_image_payload(pimage, ::payload(path), true);

   }


   ::image::load_options image_context::load_options_of(const ::property_set & set)
   {

      auto option = [&set](const char * pszName, bool bDefault)
      {

         auto pproperty = set.find_property(pszName);

         if (!pproperty || pproperty->is_new() || pproperty->is_empty())
         {

            return bDefault;

         }

         return pproperty->is_true();

      };

      ::image::load_options loadoptions;

      loadoptions.cache = option("cache", true);

      loadoptions.create_helper_maps = option("create_helper_maps", false);

      return loadoptions;

   }


   ::pointer < ::image::image > image_context::get_image_by_properties(const ::payload & payload, const ::property_set & set)
   {

      return get_image(payload, load_options_of(set));

   }


   bool image_context::is_gif_memory(const ::memory & memory)
   {

      return memory.size() >= 4 && image_load_starts_with_no_case(memory, "gif");

   }


   bool image_context::is_svg_memory(const ::memory & memory)
   {

      auto p = (const char *) memory.data();

      auto pEnd = p + memory.size();

      while (p < pEnd)
      {

         if (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
         {

            p++;

            continue;

         }

         if (*p != '<')
         {

            return false;

         }

         if (pEnd - p >= 4 && std::memcmp(p, "<svg", 4) == 0)
         {

            return true;

         }

         p = image_load_past_prolog_item(p, pEnd);

         if (!p)
         {

            return false;

         }

      }

      return false;

   }


   void image_context::load_svg_from_memory(::image::image * pimage, ::memory & memory)
   {

      if (!memory.data())
      {

         throw ::exception(::error_bad_argument);

      }

      if (!pimage || !is_svg_memory(memory))
      {

         return;

      }

      // A drawing that makes no image stays failed rather than showing undefined pixels.
      if (!pimage->load_svg((const char *) memory.data(), (long long) memory.size(), 0.0))
      {

         return;

      }

      pimage->premultiply_fast_clearing();

      pimage->unmap();

      pimage->m_estatus = ::success;

   }


   void image_context::_load_image_payload(::image::image * pimage, const ::payload & payloadSource, bool bCacheAllowed)
   {

      if (!pimage)
      {

         return;

      }

      pimage->m_estatus = ::error_failed;

      ::payload payload(payloadSource);

      if (!bCacheAllowed)
      {

         if (payload.get_type() == ::e_payload_property_set)
         {

            payload.property_at("nocache") = true;

         }
         else
         {

            auto path = payload.as_file_path();

            path.m_eoption |= ::file::e_option_nocache;

            payload = ::payload(path);

         }

      }

      auto timeStart = ::veru::time::now();

      ::memory memory;

      if (auto pfilecontext = image_file_context())
      {

         pfilecontext->safe_get_memory(payload, memory);

      }

      auto timeEnd = ::veru::time::now();

      char szTime[64];

      std::snprintf(szTime, sizeof(szTime), "%f", image_load_elapsed_milliseconds(timeStart, timeEnd));

      trace_information() << "file_as_memory time " << szTime << "ms";

      if (memory.is_empty())
      {

         ::image::mark_failed(pimage);

         return;

      }

      if (is_svg_memory(memory))
      {

         load_svg_from_memory(pimage, memory);

         if (pimage->m_estatus == ::success)
         {

            pimage->apply_orientation(pimage->m_iOrientation);

            ::image::mark_loaded(pimage);

         }
         else
         {

            ::image::mark_failed(pimage);

         }

         return;

      }

      if (is_gif_memory(memory))
      {

         _load_animated_image(pimage, memory);

         if (pimage->m_estatus.as_i64() < 0)
         {

            ::image::mark_failed(pimage);

            return;

         }

         ::image::update_animation_frame(pimage);

         pimage->apply_orientation(pimage->m_iOrientation);

         ::image::mark_loaded(pimage);

         return;

      }

      _decode_image(pimage, memory);

   }


   void image_context::_load_animated_image(::image::image * pimage, ::memory & memory)
   {

      auto pframea = ::pointer < ::image::image_frame_array >::adopt(new ::image::image_frame_array());

      pframea->m_pimageOwner = pimage;

      auto pimageCanvas = new_image();

      ::image::mark_loaded(pimageCanvas);

      _decode_frames(pimageCanvas, pframea, memory);

      if (!pframea || pframea->m_framea.is_empty())
      {

         ::image::mark_pending(pimage);

         return;

      }

      pframea->m_timeTotal = {};

      for (auto & pframe : pframea->m_framea)
      {

         pframea->m_timeTotal = ::image::add_time(pframea->m_timeTotal, pframe->m_timeDelay);

      }

      auto pimageFirst = pframea->m_framea[0]->m_pimage;

      if (pframea->m_framea.get_count() == 1)
      {

         // One frame is a still picture.
         if (!pimageFirst || !pimageFirst->is_ok())
         {

            ::image::mark_pending(pimage);

            return;

         }

         pimageFirst->map();

         pimage->create(pimageFirst->m_size, pimageFirst->pixel_address(0, 0), pimageFirst->m_iScan, 0, false);

      }
      else
      {

         pimage->get_extension()->m_pframea = pframea;

         pimage->m_size = pframea->m_size;

      }

      pimage->m_estatus = ::success;

      ::image::mark_loaded(pimage);

   }


} // namespace image
