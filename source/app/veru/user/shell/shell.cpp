#include "veru/user/shell/shell.h"

#include "veru/draw2d/graphics.h"
#include "veru/image/image.h"
#include "veru/image/image_drawing.h"
#include "veru/image/image_list.h"
#include "veru/object/critical_section_lock.h"
#include "veru/synchronization/happening.h"
#include "veru/task/task_start_attributes.h"
#include "veru/user/interaction/interaction.h"

#include <algorithm>


namespace user
{


   namespace
   {


      constexpr unsigned int SHELL_IMAGE_MAP_BUCKETS = 16383;
      constexpr int SHELL_DEFAULT_SIZE = 48;
      constexpr int SHELL_LIST_INITIAL_COUNT = 10;
      constexpr int SHELL_LIST_GROWTH = 10;
      constexpr unsigned int SHELL_TINT_COLOR = 0xF0FFFF;
      constexpr unsigned char SHELL_TINT_ALPHA = 0x40;


      long long shell_extension_start(const ::string & strPath)
      {

         const char * psz = strPath.c_str();

         long long iLength = strPath.length();

         long long iStart = 0;

         for (long long i = 0; i < iLength; i++)
         {

            if (psz[i] == '/' || psz[i] == '\\')
            {

               iStart = i + 1;

            }

         }

         for (long long i = iStart; i < iLength; i++)
         {

            if (psz[i] == '.')
            {

               return i + 1;

            }

         }

         return -1;

      }


      ::pointer < ::image::image_list > shell_list_of(::pair_map < int, ::pointer < ::image::image_list > > & map, int iSize)
      {

         ::pointer < ::image::image_list > pimagelist;

         map.lookup(iSize, pimagelist);

         return pimagelist;

      }


   } // namespace


   void shell::image_key::set_path(const ::string & strPath, bool bWithExtension)
   {

      m_strPath = strPath;

      m_strExtension.clear();

      if (!bWithExtension)
      {

         return;

      }

      auto iStart = shell_extension_start(strPath);

      if (iStart >= 0)
      {

         m_strExtension = ::string(strPath.c_str() + iStart, strPath.length() - iStart);

      }

   }


   bool shell::image_key::operator == (const image_key & key) const
   {

      return m_strPath == key.m_strPath
         && m_strIconTheme == key.m_strIconTheme
         && m_iKind == key.m_iKind
         && m_iVariant == key.m_iVariant
         && m_iIcon == key.m_iIcon
         && m_strExtension == key.m_strExtension;

   }


   shell::shell()
   {

      m_mapimage.init_hash_table(SHELL_IMAGE_MAP_BUCKETS);

      for (int iSize : { 16, 24, 32, 48, 256 })
      {

         m_iaSize.add(iSize);

      }

      m_happeningQueue = ::pointer < ::manual_reset_happening >::adopt(new ::manual_reset_happening());

   }


   shell::~shell()
   {

      delete m_prequest;

   }


   void shell::initialize(::particle * pparticle)
   {

      if (m_bWorkerStarted)
      {

         return;

      }

      ::task::initialize(pparticle);

      create_thread_synchronously(::task_start_attributes());

   }


   void shell::init_thread()
   {

      ::task::init_thread();

      auto prequest = create_request();

      if (prequest != m_prequest)
      {

         delete m_prequest;

         m_prequest = prequest;

      }

      initialize_worker();

      m_bResetImageLists = true;

      m_bWorkerStarted = true;

   }


   bool shell::run()
   {

      while (worker_keeps_running())
      {

         if (m_bAddSchemeIcons.exchange(false))
         {

            add_scheme_icons(m_prequest);

         }

         pop_key(m_prequest->m_key);

         if (!worker_keeps_running())
         {

            break;

         }

         compute_key(m_prequest);

      }

      return true;

   }


   void shell::compute_key(image_request * prequest)
   {

      auto keyPopped = prequest->m_key;

      try
      {

         prequest->m_pathResolved = ::file::path();

         prequest->m_pathFinal = ::file::path();

         fetch_image(prequest);

         prequest->m_key.m_strPath = keyPopped.m_strPath;

         prequest->m_key.m_strExtension.clear();

         prequest->m_key.m_iIcon = 0;

         prequest->m_key.m_iVariant = keyPopped.m_iVariant;

         store_result(prequest);

      }
      catch (...)
      {

         // A key left pending would answer "not yet" until the next list reset: the next
         // request computes it again instead.
         forget_image(keyPopped);

      }

   }


   void shell::store_result(image_request * prequest)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (prequest->m_iImage < 0)
      {

         m_mapimage.erase_key(prequest->m_key);

      }
      else
      {

         auto & iStored = m_mapimage[prequest->m_key];

         if (iStored <= 0)
         {

            iStored = prequest->m_iImage;

         }

      }

      on_image_ready(::file::path(prequest->m_key.m_strPath));

   }


   long long shell::finalize()
   {

      auto iResult = ::task::finalize();

      ::critical_section_lock lock(&m_pcriticalsection);

      for (auto * pmap : { &m_mapimagelist, &m_mapimagelistTinted })
      {

         for (auto & node : *pmap)
         {

            if (node.m_value)
            {

               node.m_value->finalize();

            }

         }

         pmap->clear();

      }

      // The elements still waiting are held no longer than the service.
      m_mapwaiting.clear();

      return iResult;

   }


   bool shell::worker_keeps_running()
   {

      // A finish request ends the worker even while the task still counts pending work.
      return !has_flag(::e_flag_finishing) && task_get_run();

   }


   shell::image_request * shell::create_request()
   {

      return new image_request();

   }


   void shell::initialize_worker()
   {

   }


   void shell::reset_image_lists()
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      m_mapimage.clear();

      std::sort(m_iaSize.begin(), m_iaSize.end());

      if (m_iaSize.is_empty())
      {

         m_iaSize.add(SHELL_DEFAULT_SIZE);

      }

      for (int iSize : m_iaSize)
      {

         for (auto * pmap : { &m_mapimagelist, &m_mapimagelistTinted })
         {

            auto pimagelist = shell_list_of(*pmap, iSize);

            if (pimagelist)
            {

               pimagelist->remove_all();

               continue;

            }

            pimagelist = ::pointer < ::image::image_list >::adopt(new ::image::image_list());

            pimagelist->initialize(this);

            pmap->set_at(iSize, pimagelist);

            pimagelist->create(iSize, iSize, 0, SHELL_LIST_INITIAL_COUNT, SHELL_LIST_GROWTH);

         }

      }

      m_bAddSchemeIcons = true;

      m_bResetImageLists = false;

   }


   void shell::pop_key(image_key & key)
   {

      while (worker_keeps_running())
      {

         m_happeningQueue->_timed_wait({ 0, 500'000'000 });

         ::critical_section_lock lock(&m_pcriticalsection);

         if (m_keyaQueue.has_element())
         {

            key = m_keyaQueue.first();

            m_keyaQueue.erase(0);

            return;

         }

         m_happeningQueue->reset_happening();

      }

   }


   int shell::get_image(const image_key & key)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (m_bResetImageLists)
      {

         reset_image_lists();

      }

      int iImage = 0;

      if (m_mapimage.lookup(key, iImage))
      {

         return iImage == IMAGE_PENDING ? IMAGE_NOT_YET : iImage;

      }

      m_mapimage.set_at(key, IMAGE_PENDING);

      return queue_key(key);

   }


   int shell::get_file_image(const ::string & strPath, int & iKind, int iVariant)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      image_key key;

      key.m_strPath = strPath;

      key.m_strIconTheme = m_strIconTheme;

      key.m_iKind = iKind;

      key.m_iVariant = iVariant;

      key.m_iIcon = 0;

      return get_image(key);

   }


   int shell::queue_key(const image_key & key)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      m_keyaQueue.add(key);

      m_happeningQueue->set_happening();

      return IMAGE_NOT_YET;

   }


   void shell::add_waiting(const ::string & strPath, const ::pointer_array < ::user::interaction > & interactiona)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      for (auto & pinteraction : interactiona)
      {

         auto & stra = m_mapwaiting[pinteraction];

         if (stra.find_first(strPath) < 0)
         {

            stra.add(strPath);

         }

      }

   }


   void shell::on_image_ready(const ::file::path & path)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      const ::string strPath = (::string) path;

      while (true)
      {

         ::pointer < ::user::interaction > pinteractionDone;

         for (auto & node : m_mapwaiting)
         {

            ::collection::count iRemoved = 0;

            for (auto i = node.m_value.find_first(strPath); i >= 0; i = node.m_value.find_first(strPath, i))
            {

               node.m_value.erase(i);

               iRemoved++;

            }

            if (iRemoved <= 0)
            {

               continue;

            }

            node.m_key->set_need_redraw(std::vector < ::rectangle_type < int > >(), ::function < void() >());

            node.m_key->post_redraw();

            if (node.m_value.is_empty())
            {

               pinteractionDone = node.m_key;

               break;

            }

         }

         if (!pinteractionDone)
         {

            return;

         }

         m_mapwaiting.erase_key(pinteractionDone);

      }

   }


   bool shell::find_image(image_request * prequest)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return m_mapimage.lookup(prequest->m_key, prequest->m_iImage);

   }


   int shell::reserve_image(const image_key & key)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      int iImage = -1;

      for (int iSize : m_iaSize)
      {

         auto pimagelist = shell_list_of(m_mapimagelist, iSize);

         auto pimagelistTinted = shell_list_of(m_mapimagelistTinted, iSize);

         if (pimagelist)
         {

            iImage = pimagelist->reserve_image(iImage);

            // A list that cannot hold another cell refuses: -1 handed on would reserve an
            // unrelated index in the other lists, and the key would name another icon there.
            if (iImage < 0)
            {

               return -1;

            }

         }

         if (pimagelistTinted)
         {

            pimagelistTinted->reserve_image(iImage);

         }

      }

      m_mapimage.set_at(key, iImage);

      return iImage;

   }


   bool shell::get_or_reserve_image(image_request * prequest)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      if (find_image(prequest))
      {

         return false;

      }

      prequest->m_iImage = reserve_image(prequest->m_key);

      return true;

   }


   void shell::forget_image(const image_key & key)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      m_mapimage.erase_key(key);

   }


   ::pointer < ::image::image_list > shell::image_list(int iSize)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return shell_list_of(m_mapimagelist, iSize);

   }


   ::pointer < ::image::image_list > shell::tinted_image_list(int iSize)
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return shell_list_of(m_mapimagelistTinted, iSize);

   }


   ::array < int > shell::sizes()
   {

      ::critical_section_lock lock(&m_pcriticalsection);

      return m_iaSize;

   }


   void shell::set_image(int iImage, int iSize, const ::image::image_drawing & imagedrawing)
   {

      auto pimagelist = image_list(iSize);

      auto pimagelistTinted = tinted_image_list(iSize);

      if (!pimagelist || !pimagelistTinted)
      {

         return;

      }

      ::critical_section_lock lockList(&pimagelist->m_pcriticalsection);

      ::critical_section_lock lockTinted(&pimagelistTinted->m_pcriticalsection);

      pimagelist->add_image(iImage, imagedrawing);

      auto pimage = pimagelist->get_image(iImage);

      if (!pimage)
      {

         return;

      }

      if (auto pgraphics = pimage->get_graphics())
      {

         pgraphics->set_alpha_mode(::draw2d::e_alpha_mode_blend);

         ::color::color color((unsigned char) (SHELL_TINT_COLOR >> 16), (unsigned char) (SHELL_TINT_COLOR >> 8), (unsigned char) SHELL_TINT_COLOR, SHELL_TINT_ALPHA);

         pgraphics->fill_rectangle(::rectangle_type < double >{ 0.0, 0.0, (double) pimage->m_size.cx, (double) pimage->m_size.cy }, color);

      }

      ::image::image_drawing imagedrawingTinted;

      imagedrawingTinted.m_pimagesource = pimage;

      pimagelistTinted->add_image(iImage, imagedrawingTinted);

   }


} // namespace user
