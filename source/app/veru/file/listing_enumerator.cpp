#include "veru/file/listing_enumerator.h"

#include "veru/exception/interface_only.h"
#include "veru/file/listing.h"


namespace file
{


   namespace
   {


      enum enum_default_call : int
      {
         e_default_call_none,
         e_default_call_enumerate,
         e_default_call_enumerate_names,
      };


      // The default body this thread is in, and for which enumerator, while it calls the other.
      struct default_call
      {

         const ::file::enumerator * m_penumerator = nullptr;
         enum_default_call m_edefaultcall = e_default_call_none;

      };


      thread_local default_call t_defaultcall;


      class default_call_scope
      {
      public:


         default_call m_defaultcallPrevious;


         default_call_scope(const ::file::enumerator * penumerator, enum_default_call edefaultcall) :
            m_defaultcallPrevious(t_defaultcall)
         {

            t_defaultcall = { penumerator, edefaultcall };

         }


         ~default_call_scope()
         {

            t_defaultcall = m_defaultcallPrevious;

         }


      };


      // Entered from the other default of the same enumerator: neither is overridden.
      void check_not_called_from(const ::file::enumerator * penumerator, enum_default_call edefaultcall)
      {

         if (t_defaultcall.m_penumerator == penumerator && t_defaultcall.m_edefaultcall == edefaultcall)
         {

            throw ::interface_only();

         }

      }


   } // namespace


   bool enumerator::enumerate(::file::listing & listing)
   {

      check_not_called_from(this, e_default_call_enumerate_names);

      if (listing.m_pathCurrentFolder.is_empty())
      {

         listing.m_pathCurrentFolder = listing.m_pathFolder;

      }

      if (!listing.set_enumerator(this))
      {

         return true;

      }

      ::string_array straName;

      {

         default_call_scope scope(this, e_default_call_enumerate);

         if (!enumerate_names(straName, listing.m_pathCurrentFolder, listing.m_iKindFlags))
         {

            return false;

         }

      }

      for (auto & strName : straName)
      {

         bool bFolder = strName.length() > 0 && strName.m_end[-1] == '/';

         auto path = listing.m_pathCurrentFolder / (bFolder ? ::string(strName.m_begin, strName.length() - 1) : strName);

         path.m_eflag = bFolder ? ::file::e_flag_folder : ::file::e_flag_file;

         path.m_iRelativeStart = path.length() - strName.length() + (bFolder ? 1 : 0);

         listing.add_enumerated_path(path);

      }

      return true;

   }


   bool enumerator::enumerate_names(::string_array & straName, const ::scoped_string & scopedstrFolder, int iKindFlags)
   {

      check_not_called_from(this, e_default_call_enumerate);

      ::file::listing listing;

      listing.m_pathFolder = ::file::path(scopedstrFolder);

      listing.m_iKindFlags = iKindFlags;

      {

         default_call_scope scope(this, e_default_call_enumerate_names);

         if (!enumerate(listing))
         {

            return false;

         }

      }

      for (auto & path : listing)
      {

         ::string strName = path.m_iRelativeStart >= 0 && path.m_iRelativeStart <= path.length() ? ::string(path.m_begin + path.m_iRelativeStart, path.length() - path.m_iRelativeStart) : path.name();

         if (path.m_eflag & ::file::e_flag_folder)
         {

            strName += "/";

         }

         straName.add(strName);

      }

      return true;

   }


} // namespace file
