#include "veru/file/listing.h"

#include "veru/file/listing_enumerator.h"
#include "veru/file/listing_listener.h"
#include "veru/string/name_pattern.h"


namespace
{


   const char * file_name_begin(const ::file::path & path)
   {
      const char * pBegin = path.m_begin;
      const char * p = pBegin + path.length();
      while (p > pBegin && p[-1] != '\\' && p[-1] != '/')
      {
         p--;
      }
      return p;
   }


} // namespace


namespace file
{


   listing::listing(const listing & listing) :
      ::subparticle(),
      ::particle(),
      ::file::path_array(listing)
   {
      m_penumerator = listing.m_penumerator;
      m_bOptionA = listing.m_bOptionA;
      m_bOptionB = listing.m_bOptionB;
      m_uchOption = listing.m_uchOption;
      m_iOptionValue = listing.m_iOptionValue;
      m_iKindFlags = e_listing_kind_none;
      m_straTitle = listing.m_straTitle;
   }


   listing & listing::operator = (const listing & listing)
   {
      if (this == &listing)
      {
         return *this;
      }
      ::file::path_array::operator = (listing);
      m_penumerator = listing.m_penumerator;
      m_bOptionA = listing.m_bOptionA;
      m_bOptionB = listing.m_bOptionB;
      m_uchOption = listing.m_uchOption;
      m_iOptionValue = listing.m_iOptionValue;
      m_pathFolder = listing.m_pathFolder;
      m_pathCurrentFolder = listing.m_pathCurrentFolder;
      m_iKindFlags = listing.m_iKindFlags;
      m_iDepth = listing.m_iDepth;
      m_straPattern = listing.m_straPattern;
      m_straExtraA = listing.m_straExtraA;
      m_straExtraB = listing.m_straExtraB;
      m_iExtraB = listing.m_iExtraB;
      m_straTitle = listing.m_straTitle;
      return *this;
   }


   bool listing::set_enumerator(::file::enumerator * penumerator)
   {
      if (m_penumerator)
      {
         return true;
      }
      m_penumerator = penumerator;
      if (m_iDepth < 0)
      {
         return false;
      }
      if ((m_iKindFlags & e_listing_kind_all) == 0)
      {
         m_iKindFlags |= e_listing_kind_all;
      }
      return true;
   }


   void listing::add_enumerated_path(const ::file::path & path)
   {
      if (path.m_eflag & e_flag_folder)
      {
         if ((m_iKindFlags & e_listing_kind_folders) && matches_patterns(path))
         {
            append_listed(path);
         }
         descend_into(path);
         return;
      }
      if (path.m_eflag & e_flag_file)
      {
         if ((m_iKindFlags & e_listing_kind_files) && matches_patterns(path))
         {
            append_listed(path);
         }
      }
   }


   ::string listing::normalize_pattern(const ::string & strPattern)
   {
      return ::normalize_name_pattern(strPattern);
   }


   bool listing::matches_patterns(const ::file::path & path) const
   {
      if (m_straPattern.is_empty())
      {
         return true;
      }
      const char * pName = file_name_begin(path);
      for (const auto & strPattern : m_straPattern)
      {
         if (::matches_wildcard(strPattern.c_str(), pName))
         {
            return true;
         }
      }
      return false;
   }


   void listing::append_listed(const ::file::path & path)
   {
      add(path);
      if (m_plistener)
      {
         m_plistener->on_listed_path(path);
      }
   }


   void listing::descend_into(const ::file::path & path)
   {
      if (!m_penumerator || m_iDepth <= 0)
      {
         return;
      }
      // Restored on the way out, also when the enumerator throws.
      struct saved_level
      {
         ::file::listing & m_listing;
         ::file::path m_pathFolder;
         ::file::path m_pathCurrentFolder;
         int m_iDepth;
         int m_iOptionValue;
         ~saved_level()
         {
            m_listing.m_pathFolder = m_pathFolder;
            m_listing.m_pathCurrentFolder = m_pathCurrentFolder;
            m_listing.m_iDepth = m_iDepth;
            m_listing.m_iOptionValue = m_iOptionValue;
         }
      };
      saved_level savedlevel{ *this, m_pathFolder, m_pathCurrentFolder, m_iDepth, m_iOptionValue };
      m_pathFolder = path;
      m_pathCurrentFolder = path;
      m_iDepth--;
      m_penumerator->enumerate(*this);
   }


   void listing::set_listing(const ::file::path & pathFolder, int iDepth, unsigned long long eflags)
   {

      m_penumerator = nullptr;

      m_pathFolder = pathFolder;

      m_pathCurrentFolder = ::file::path();

      m_iDepth = iDepth;

      // The enumerators read the kind flags as the word's low bits.
      m_iKindFlags = (int) eflags;

   }


} // namespace file
