#pragma once


#include "veru/file/link.h"


struct IShellLinkW;


namespace veru_windows
{


   // A Windows shortcut (".lnk") read and written through the shell's link object.
   class file_link :
      virtual public ::file::link
   {
   public:


      // The shell link loaded by the last successful load_link; released when replaced.
      IShellLinkW * m_pshelllink = nullptr;


      file_link();
      ~file_link() override;


      ::pointer < ::file::link > new_link() override;
      // Not a shell link, or not loadable: no part read (m_elink 0), nothing raised.
      void load_link(const ::file::path & path, unsigned int elinkMask) override;
      // Writes target, folder and icon back and saves at the path (the loaded file when
      // empty); raises the general failure when nothing was loaded.
      unsigned int save_link(const ::file::path & path) override;

      // When the link path carries an item-id list, the target's list replaces it.
      void store_target_itemidlist();


   };


   // A shell link object loaded (read-only) from the file; null when it cannot be.
   IShellLinkW * open_shell_link_file(const ::file::path & path);


} // namespace veru_windows
