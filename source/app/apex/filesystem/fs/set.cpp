#include "apex/filesystem/fs/set.h"

#include "veru/file/file.h"
#include "veru/file/file_context.h"
#include "veru/file/file_system.h"
#include "veru/file/listing.h"
#include "veru/heap/critical_section.h"
#include "veru/object/critical_section_lock.h"
#include "veru/platform/application.h"


namespace fs
{


   set::set()
   {

      ::new_critical_section(&m_pcriticalsectionRoot);

   }


   set::~set()
   {

      ::delete_critical_section(m_pcriticalsectionRoot);

   }


   ::pointer < ::fs::data > set::member_for(const ::file::path & path)
   {

      return provider_for(::payload(path));

   }


   bool set::has_sub_folder(const ::file::path & path)
   {

      auto pmember = member_for(path);

      return pmember && pmember->has_sub_folder(path);

   }


   int set::is_folder(const ::file::path & path)
   {

      if (path.m_eflag & ::file::e_flag_exists)
      {

         return (path.m_eflag & ::file::e_flag_folder) ? ::file::e_flag_folder : 0;

      }

      auto pmember = member_for(path);

      return pmember ? pmember->is_folder(path) : -1;

   }


   unsigned int set::path_type(const ::file::path & path)
   {

      if (path.m_eflag & (::file::e_flag_folder | ::file::e_flag_file))
      {

         return path.m_eflag;

      }

      auto pmember = member_for(path);

      return pmember ? pmember->path_type(path) : 0;

   }


   ::file::listing & set::list_roots(::file::listing & listing)
   {

      {

         ::critical_section_lock lock(&m_pcriticalsectionRoot);

         m_mapRoot.clear();

         m_straRootOrder.clear();

      }

      ::file::listing listingMember;

      for (::collection::index iMember = 0; iMember < m_spafsdata.get_count(); iMember++)
      {

         ::pointer < ::fs::data > pmember(m_spafsdata.element_at(iMember));

         listingMember.clear();

         listingMember.m_straExtraA.clear();

         // Without the lock: a member may call back into the set.
         pmember->list_roots(listingMember);

         ::critical_section_lock lock(&m_pcriticalsectionRoot);

         for (::collection::index i = 0; i < listingMember.get_count(); i++)
         {

            auto & pathRoot = listingMember.element_at(i);

            listing.add(pathRoot);

            m_mapRoot[pathRoot] = pmember;

            // A root reported again changes hands but keeps its place among the others.
            if (m_straRootOrder.find_first(pathRoot) < 0)
            {

               m_straRootOrder.add(pathRoot);

            }

         }

         listing.m_straExtraA.append(listingMember.m_straExtraA);

      }

      return listing;

   }


   bool set::shows_sub_folders(const ::file::path & path)
   {

      auto pmember = member_for(path);

      return pmember && pmember->shows_sub_folders(path);

   }


   bool set::move_file(const ::file::path & pathTarget, const ::file::path & pathSource)
   {

      auto pmemberTarget = member_for(pathTarget);

      auto pmemberSource = member_for(pathSource);

      if (pmemberTarget && pmemberTarget == pmemberSource)
      {

         return pmemberTarget->move_file(pathTarget, pathSource);

      }

      // Across sources a move is a copy, and only done once the source is gone too.
      try
      {

         m_pcontext->get_file_context()->copy(::payload(pathTarget), ::payload(pathSource), false, 1);

         m_pcontext->get_file_system()->erase(pathSource);

      }
      catch (...)
      {

         return false;

      }

      return true;

   }


   bool set::quick_has_sub_folder(const ::file::path & path)
   {

      auto pmember = member_for(path);

      return pmember && pmember->quick_has_sub_folder(path);

   }


   ::pointer < ::fs::data > set::provider_for(const ::payload & payloadPath)
   {

      auto path = payloadPath.as_file_path();

      ::critical_section_lock lock(&m_pcriticalsectionRoot);

      for (auto i = m_straRootOrder.get_count() - 1; i >= 0; i--)
      {

         auto & strRoot = m_straRootOrder.element_at(i);

         auto pnode = m_mapRoot.find_node(strRoot);

         if (!pnode || !pnode->m_value)
         {

            continue;

         }

         if (::string::begins_ci(path, strRoot))
         {

            return pnode->m_value;

         }

         if (!m_pcontext)
         {

            continue;

         }

         ::string strResolved(m_pcontext->resolve_path(::file::path(strRoot)));

         if (!strResolved.is_empty() && ::string::begins_ci(path, strResolved))
         {

            return pnode->m_value;

         }

      }

      return {};

   }


   ::pointer < ::fs::data > set::leaf_provider_for(const ::file::path & path)
   {

      auto pmember = member_for(path);

      return pmember ? pmember->leaf_provider_for(path) : ::pointer < ::fs::data >(this);

   }


   bool set::is_link(const ::file::path & path)
   {

      auto pmember = member_for(path);

      return pmember && pmember->is_link(path);

   }


   bool set::is_local(const ::file::path & path)
   {

      auto pmember = member_for(path);

      return !pmember || pmember->is_local(path);

   }


   bool set::enumerate(::file::listing & listing)
   {

      if (listing.m_pathFolder.is_empty())
      {

         list_roots(listing);

         return listing.has_element();

      }

      auto pmember = member_for(listing.m_pathFolder);

      if (!pmember)
      {

         return listing.has_element();

      }

      return pmember->enumerate(listing);

   }


   ::pointer < ::file::file > set::open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception)
   {

      auto pmember = provider_for(payloadFile);

      if (!pmember)
      {

         return {};

      }

      return pmember->open_file(payloadFile, eopen, pexception);

   }


   long long set::finalize()
   {

      for (auto & pmember : m_spafsdata)
      {

         pmember->finalize();

      }

      for (auto & pair : m_mapRoot)
      {

         if (pair.m_value)
         {

            pair.m_value->finalize();

         }

      }

      m_spafsdata.clear();

      m_mapRoot.clear();

      m_straRootOrder.clear();

      return ::fs::data::finalize();

   }


} // namespace fs
