#include "veru/file/directory_system.h"

#include "veru/file/listing.h"
#include "veru/object/critical_section_lock.h"

#include <cstring>


const char * media_library_prefix(::enum_media_library emedialibrary)
{

   switch (emedialibrary)
   {
   case ::e_media_library_image:
      return "image://";
   case ::e_media_library_music:
      return "music://";
   case ::e_media_library_video:
      return "video://";
   default:
      return "";
   }

}


namespace
{


   bool is_audio_mpeg(::string strContentType)
   {

      strContentType.make_lower();

      return strContentType == ::scoped_string("audio/mpeg");

   }


} // namespace


bool directory_system::enumerate_media_library(::file::listing & listing)
{

   ::critical_section_lock lock(&m_pmutexMediaLibrary);

   for (auto & node : m_mapMediaLibrary)
   {

      if (!::string::equals_ci_c_string(listing.m_pathFolder, ::media_library_prefix(node.m_key)) || node.m_value.is_empty())
      {

         continue;

      }

      if (!listing.set_enumerator(this))
      {

         return false;

      }

      for (auto & pitem : node.m_value)
      {

         ::file::path path(pitem->path_text(), ::file::e_path_file, 0, true, -1);

         path.m_eflag = (path.m_eflag | ::file::e_flag_file) & ~::file::e_flag_folder;

         listing.add_enumerated_path(path);

         listing.m_straExtraA.add(pitem->display_name());

      }

      return true;

   }

   return false;

}


::media_library::item * directory_system::media_item(const ::file::path & path)
{

   ::critical_section_lock lock(&m_pmutexMediaLibrary);

   for (auto & node : m_mapMediaLibrary)
   {

      ::string strPrefix(::media_library_prefix(node.m_key));

      if (!::string::begins_ci(path, strPrefix))
      {

         continue;

      }

      ::string strRest(path.c_str() + strPrefix.length());

      for (auto & pitem : node.m_value)
      {

         if (pitem->identifier() == strRest)
         {

            return pitem.m_p;

         }

      }

      return nullptr;

   }

   return nullptr;

}


bool directory_system::resolve_media_path(::file::path & path)
{

   auto pitem = media_item(path);

   if (!pitem)
   {

      return false;

   }

   auto strFilePath = pitem->file_path();

   if (strFilePath.is_empty())
   {

      return false;

   }

   path = strFilePath;

   return true;

}


bool directory_system::media_file_name(::file::path & path)
{

   auto pitem = media_item(path);

   if (!pitem || !is_audio_mpeg(pitem->content_type()))
   {

      return false;

   }

   path = ::file::path("file.mp3");

   return true;

}


void directory_system::add_media_item(::media_library::item * pitem)
{

   ::critical_section_lock lock(&m_pmutexMediaLibrary);

   m_mapMediaLibrary[pitem->media_library_kind()].add(pitem);

}
