#include "veru/file/link.h"

#include "veru/file/directory_system.h"
#include "veru/file/file_system.h"
#include "veru/platform/application.h"


namespace
{


   ::pointer < ::directory_system > directory_system_of(::particle * pparticle)
   {

      if (pparticle->m_pcontext)
      {

         return pparticle->m_pcontext->get_directory_system();

      }

      return ::pointer < ::directory_system >::adopt(new ::directory_system());

   }


   ::pointer < ::file_system > file_system_of(::particle * pparticle)
   {

      if (pparticle->m_pcontext && pparticle->m_pcontext->get_file_system())
      {

         return pparticle->m_pcontext->get_file_system();

      }

      return ::pointer < ::file_system >::adopt(new ::file_system());

   }


} // namespace


namespace file
{


   link::link()
   {

   }


   link::~link()
   {

   }


   ::pointer < ::file::link > link::new_link()
   {

      return ::new_file_link(this);

   }


   void link::load_link(const ::file::path & path, unsigned int elinkMask)
   {

   }


   unsigned int link::save_link(const ::file::path & path)
   {

      return e_link_none;

   }


   ::file::path link::replaced_path(const ::file::path & path, const ::scoped_string & scopedstrFind, const ::scoped_string & scopedstrReplace)
   {

      ::file::path pathReplaced(path);

      if (scopedstrFind.length() <= 0)
      {

         return pathReplaced;

      }

      ::string str(path);

      str.replace(scopedstrReplace, scopedstrFind);

      pathReplaced = str;

      return pathReplaced;

   }


   unsigned int link::relocate(const ::scoped_string & scopedstrFind, const ::scoped_string & scopedstrReplace)
   {

      unsigned int elinkChanged = e_link_none;

      auto relocate_part = [&](unsigned int elinkPart, ::file::path & path)
      {

         if (!(m_elink & elinkPart))
         {

            return;

         }

         auto pathNew = replaced_path(path, scopedstrFind, scopedstrReplace);

         if (pathNew.length() == path.length() && ::string_order_ci(pathNew.c_str(), path.c_str(), path.length()) == 0)
         {

            return;

         }

         path = pathNew;

         elinkChanged |= elinkPart;

      };

      relocate_part(e_link_target, m_pathTarget);

      relocate_part(e_link_folder, m_pathFolder);

      relocate_part(e_link_icon, m_pathIcon);

      return elinkChanged;

   }


   unsigned int link::broken_parts()
   {

      unsigned int elinkBroken = e_link_none;

      auto pdirectorysystem = directory_system_of(this);

      // The service's test answers no for a name the system refuses or a device, where the
      // elementary one raises or takes the device for a file.
      auto pfilesystem = file_system_of(this);

      auto is_folder = [&](const ::file::path & path)
      {

         return (pdirectorysystem->kind(path) & ::file::e_flag_folder) != 0;

      };

      if (!m_pathTarget.is_empty() && !is_folder(m_pathTarget) && !pfilesystem->exists(m_pathTarget))
      {

         elinkBroken |= e_link_target;

      }

      if (!m_pathFolder.is_empty() && !is_folder(m_pathFolder))
      {

         elinkBroken |= e_link_folder;

      }

      if (!m_pathIcon.is_empty() && !pfilesystem->exists(m_pathIcon))
      {

         elinkBroken |= e_link_icon;

      }

      return elinkBroken;

   }


} // namespace file


::pointer < ::file::link > new_file_link(::particle * pparticleContext)
{

   return ::pointer < ::file::link >::initialize_new(pparticleContext, new ::file::link());

}
