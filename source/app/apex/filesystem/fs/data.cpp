#include "apex/filesystem/fs/data.h"

#include "veru/file/file.h"
#include "veru/file/listing.h"

#include <cctype>


namespace fs
{


   namespace
   {


      bool equals_ignoring_ascii_case(const char * pszA, const char * pszB, long long iLength)
      {

         for (long long i = 0; i < iLength; i++)
         {

            if (::tolower((unsigned char) pszA[i]) != ::tolower((unsigned char) pszB[i]))
            {

               return false;

            }

         }

         return true;

      }


      bool equals_ignoring_ascii_case(const ::string & strA, const ::string & strB)
      {

         return strA.length() == strB.length() && equals_ignoring_ascii_case(strA.c_str(), strB.c_str(), strA.length());

      }


   } // namespace


   data::data() = default;


   data::~data() = default;


   bool data::has_sub_folder(const ::file::path &)
   {

      return false;

   }


   int data::is_folder(const ::file::path &)
   {

      return -1;

   }


   unsigned int data::path_type(const ::file::path &)
   {

      return 0;

   }


   ::file::listing & data::list_roots(::file::listing & listing)
   {

      return listing;

   }


   bool data::shows_sub_folders(const ::file::path &)
   {

      return true;

   }


   ::collection::index data::find_in_folder(const ::file::path & path, ::file::listing & listing)
   {

      listing.set_listing(path.folder(), 0, ::file::e_listing_kind_files);

      enumerate(listing);

      auto strName = path.name();

      for (::collection::index i = 0; i < listing.get_count(); i++)
      {

         // Enumerations list full paths: the entry's own name is what a bare name can equal.
         if (equals_ignoring_ascii_case(listing.element_at(i).name(), strName))
         {

            return i;

         }

      }

      return -1;

   }


   bool data::is_file(const ::file::path & path)
   {

      ::file::listing listing;

      return find_in_folder(path, listing) >= 0;

   }


   ::payload data::file_size(const ::file::path & path)
   {

      ::file::listing listing;

      auto i = find_in_folder(path, listing);

      if (i < 0)
      {

         ::payload payload;

         payload.set_kind(::e_payload_null, false);

         return payload;

      }

      return ::payload(listing.element_at(i).m_iSize);

   }


   bool data::move_file(const ::file::path &, const ::file::path &)
   {

      return false;

   }


   bool data::quick_has_sub_folder(const ::file::path & path)
   {

      return has_sub_folder(path);

   }


   ::pointer < ::fs::data > data::provider_for(const ::payload &)
   {

      return this;

   }


   ::pointer < ::fs::data > data::leaf_provider_for(const ::file::path &)
   {

      return this;

   }


   bool data::is_link(const ::file::path & path)
   {

      ::string str(path);

      return str.length() >= 4 && equals_ignoring_ascii_case(str.c_str() + str.length() - 4, ".lnk", 4);

   }


   bool data::is_local(const ::file::path &)
   {

      return true;

   }


   bool data::enumerate(::file::listing &)
   {

      return true;

   }


   ::pointer < ::file::file > data::open_file(const ::payload &, unsigned int, ::pointer < ::file::exception > *)
   {

      return {};

   }


} // namespace fs
