#pragma once


#include "veru/channel/channel.h"
#include "veru/platform/node.h"


namespace input { class input; }
namespace factory { class factory; }
namespace file { class link; class listing; class path; }
namespace apex { class file_associations; }
class mutex;


namespace apex
{


   // The apex layer's node: a channel as well, with the node services that need nothing of
   // the operating system. The operating-system nodes replace the rest.
   class node :
      virtual public ::platform::node,
      virtual public ::channel
   {
   public:


      node();
      ~node() override;


      // The object's finalisation, then the channel's: no message is routed afterwards.
      long long finalize() override;

      // The text-to-speech part of the settings page, with the closing tags; it also asks the
      // audio layer for the settings tab while audio is present.
      virtual ::string text_to_speech_settings_html();
      // Further page content of a node class; none here.
      virtual ::string settings_extra_html();
      // The image service's candidates for the background image of the day.
      virtual void list_background_images(::file::listing & listing, bool bWallpaper);
      // The image service's address (the apex system's "image_service_endpoint" setting).
      virtual ::string image_service_endpoint();

      // The application's file types go to register_file_associations.
      virtual void register_application_associations(::apex::file_associations * passociations);
      // Nothing here; the Windows node writes the registry.
      virtual void register_file_associations(const ::string_array & straExtension, const ::string_array & straMimeType);
      // The extension names the ProgID, whose open command runs the program with the argument
      // text; nothing here, the Windows node writes the current user's classes.
      virtual void register_file_association(const ::scoped_string & scopedstrExtension, const ::scoped_string & scopedstrProgId, const ::file::path & pathExecutable, const ::scoped_string & scopedstrArguments);

      // The current toolkit's built-in interface component joins the main factory; a first
      // call on an unset toolkit chooses win32.
      virtual void load_innate_ui();

      // The input object of the factory (the main one when null), owned by the node; throws
      // exception without an item or when it makes nothing.
      virtual ::pointer < ::input::input > create_input(::factory::factory * pfactory = nullptr);

      // Recreates the application's start-menu shortcut unless it names this program and an
      // existing icon.
      virtual void ensure_start_menu_shortcut(::platform::application * papplication);
      // Empty here; the Windows node knows the start menu.
      virtual ::file::path start_menu_shortcut_path(::platform::application * papplication);
      // Nothing here; the Windows node writes the shortcut.
      virtual void create_start_menu_shortcut(::platform::application * papplication);
      // An empty path of the kind.
      virtual ::file::path empty_path(int etype);
      // The system's own operation for calls of the node layer, with the arguments.
      virtual void forward_system_layer_call(long long iA, long long iB, long long iC);
      // Only a Windows node knows Firefox: interface_only here.
      void get_firefox_installation(::string & strPathToExe, ::string & strInstallDirectory) override;
      // Shell links and the wait cursor are the Windows node's: interface_only here.
      virtual void create_shortcut(const ::file::path & pathTarget, const ::file::path & pathLink, const ::scoped_string & scopedstrDescription, const ::file::path & pathIcon, int iIconIndex);
      virtual bool get_shortcut_target(::file::path & pathTarget, const ::file::path & pathLink);
      virtual bool get_shortcut_icon(::file::path & pathIcon, int & iIconIndex, const ::file::path & pathLink);
      void show_wait_cursor(bool bShow) override;
      // Desktop, Document, Download, Music, Image, Video, the cloud folders that exist, then the
      // drives, as the application's file-system options ask; titles in m_straTitle.
      virtual void list_root_folders(::file::listing & listing);

      // The existing mutex of the name ("Local\\" or "Global\\" before it), opened for waiting
      // only; never creates one. Empty when none of that name exists, and on this layer.
      virtual ::pointer < ::mutex > open_local_named_mutex(::particle * pparticleOwner, const ::scoped_string & scopedstrName);
      virtual ::pointer < ::mutex > open_global_named_mutex(::particle * pparticleOwner, const ::scoped_string & scopedstrName);
      // Whether a program may be started on the strength of its place and maker alone: it
      // lies in a folder only administrators write and carries a valid signature. False here.
      virtual bool is_trusted_program(const ::file::path & pathProgram);
      // Whether the process runs for this process's user in this process's session; this
      // layer knows neither and answers true, the Windows node compares both.
      virtual bool process_shares_user_and_session(long long iProcessIdentifier);

      // The shortcut's parts of the mask; null when there is none.
      virtual ::pointer < ::file::link > read_shell_link(const ::file::path & pathLink, unsigned int elinkMask);


   };


} // namespace apex
