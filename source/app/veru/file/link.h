#pragma once


#include "veru/file/path.h"
#include "veru/object/particle.h"


namespace file
{


   // The parts a link file can name; also the mask of parts asked for or reported.
   enum enum_link : unsigned int
   {
      e_link_none = 0,
      e_link_target = 1,
      e_link_folder = 2,
      e_link_icon = 4,
      e_link_arguments = 8,
      e_link_all = 15,
   };


   // A shortcut or desktop entry: the link file's own path and the parts it names. The
   // platform layer reads and writes the shortcut format.
   class link :
      virtual public ::particle
   {
   public:


      ::file::path m_pathLink;
      unsigned int m_elink = e_link_none;
      ::string m_strArguments;
      ::file::path m_pathTarget;
      ::file::path m_pathFolder;
      ::file::path m_pathIcon;
      int m_iIcon = 0;


      link();
      ~link() override;


      virtual ::pointer < ::file::link > new_link();
      virtual void load_link(const ::file::path & path, unsigned int elinkMask);
      // The parts written; nothing here.
      virtual unsigned int save_link(const ::file::path & path);

      // Every occurrence of the text, left to right; an empty text changes nothing.
      virtual ::file::path replaced_path(const ::file::path & path, const ::scoped_string & scopedstrFind, const ::scoped_string & scopedstrReplace);

      // Replaces the text in the target, folder and icon that m_elink names; a change of
      // letter case only is no change. Answers the parts changed.
      virtual unsigned int relocate(const ::scoped_string & scopedstrFind, const ::scoped_string & scopedstrReplace);

      // Every non-empty part that names nothing: a target neither folder nor file, a folder
      // that is none, an icon file that does not exist.
      virtual unsigned int broken_parts();


   };


} // namespace file


// A new link in the context of the given object.
::pointer < ::file::link > new_file_link(::particle * pparticleContext);
