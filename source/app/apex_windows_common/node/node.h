#pragma once


#include "apex/node/node.h"
#include "veru_windows_common/node/node.h"


namespace operating_system { class summary; }


namespace apex_windows_common
{


   // The apex layer's first Windows node: the shell answers that need nothing of the veru
   // layer's Windows node. The common Windows node and the apex node are virtual bases,
   // shared with it.
   class node :
      virtual public ::veru_windows_common::node,
      virtual public ::apex::node
   {
   public:


      // Made on first request and kept.
      ::pointer < ::operating_system::summary > m_poperatingsystemsummary;


      node();
      ~node() override;


      // The object's own initialisation with the owner, then the node's hook (nothing here).
      void initialize(::particle * pparticleOwner) override;
      virtual void on_node_initialized();
      // The system's thread to its threading department, then the system task's main
      // between the system's two hooks, on the calling thread; the task's result is dropped.
      int run_system_main() override;


      // Texts 7, 8, 9 and 12 "windows", text 10 "10"; shared read-only once made.
      virtual ::operating_system::summary * operating_system_summary();


      // The user's theme settings are the aura layer's to read: false here.
      virtual bool apps_use_light_theme();
      virtual bool system_use_light_theme();
      // A fixed table, not the system's current colours; every alpha is 0x7F.
      unsigned int get_system_color(int iIndex) override;
      // Nothing here; the apex Windows node opens the link.
      virtual void shell_open_url(const ::scoped_string & scopedstrUrl);

      // regsvr32 of the system folder, silent and elevated, at most 180 s; throws when it
      // cannot start, times out or reports a failure through its exit code.
      void register_dll(const ::file::path & pathDll) override;
      // Nothing here; the apex Windows node reads the registry.
      void get_firefox_installation(::string & strPathToExe, ::string & strInstallDirectory) override;
      // Nothing here; the apex Windows node sets the cursor.
      void show_wait_cursor(bool bShow) override;

      // OpenMutexW(SYNCHRONIZE) of "Local\\…" or "Global\\…": a running holder is found, nothing
      // is created.
      ::pointer < ::mutex > open_local_named_mutex(::particle * pparticleOwner, const ::scoped_string & scopedstrName) override;
      ::pointer < ::mutex > open_global_named_mutex(::particle * pparticleOwner, const ::scoped_string & scopedstrName) override;
      // The program's final path lies under a program-files folder and WinVerifyTrust accepts
      // its signature.
      bool is_trusted_program(const ::file::path & pathProgram) override;
      // ProcessIdToSessionId and the token's user SID of both processes; false when either
      // cannot be read.
      bool process_shares_user_and_session(long long iProcessIdentifier) override;


   };


} // namespace apex_windows_common
