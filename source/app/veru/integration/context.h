#pragma once


#include "veru/file/path.h"
#include "veru/shell/shell.h"


class memory_file;
namespace platform { class http; }


namespace integration
{


   // The folders and texts of one build of an outside source package, and the shell
   // commands that build it; the operating system's implementation runs them.
   class context :
      virtual public ::veru::shell
   {
   public:


      ::file::path m_pathBase;
      ::file::path m_pathOperatingSystem;
      ::file::path m_pathStorage;
      ::file::path m_pathPrefix;
      ::file::path m_pathProjectDir;
      ::file::path m_pathSource;
      ::file::path m_pathBuild;
      ::string m_strPlatform;
      ::string m_strStagePlatform;
      ::string m_strConfiguration;
      // Integrations root folder; a prefix outside it is not emptied unless allowed here.
      ::file::path m_pathFolder;
      bool m_bAllowPrefixCleanOutsideFolder = false;
      ::file::path m_pathSourceUrl;
      // Upper- or lower-case hexadecimal SHA-256 of the source archive; a plain-http address
      // is unpacked only with it.
      ::string m_strSourceSha256;
      // The HTTP service of the downloads; the application's when null.
      ::platform::http * m_phttp = nullptr;
      ::file::path m_pathProjectPart;
      ::file::path m_pathPlatformPart;
      ::string m_strGroup;
      ::string m_strName;
      ::string m_strVariant;
      ::string m_strStatus;
      long long m_iExtractedNameLength = 0;
      long long m_iExtractedCount = 0;


      context();
      ~context() override;


      // The build and source folders below the base for the platform and configuration.
      virtual void prepare_folders(const ::scoped_string & scopedstrName);
      virtual void prepare_build_environment();
      // "%PROJECT_DIR%" and "%PLATFORM%", in place.
      virtual void substitute_variables(::string & str);
      virtual void substitute_library_variables(::string & str);
      virtual int git_bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout);
      virtual int bash_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout);
      virtual int bash_command_no_login(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout);
      // The command's exit code; -1 when it cannot be run.
      virtual int posix_shell_command(const ::scoped_string & scopedstrCommand, ::enum_posix_shell eposixshell, const ::veru::trace_function & tracefunction);
      virtual ::string posix_path(const ::scoped_string & scopedstrPath);
      virtual void set_msys(bool bMsys);

      // Build and source folders: base / group / name / platform / variant / "build" or "source".
      virtual void prepare_paths();
      // The login shell of the platform; interface only here.
      virtual int run_shell_command(const ::scoped_string & scopedstrCommand, const ::veru::time & timeTimeout);
      // Empties the source folder and the prefix (hidden names too) but keeps them; a path of
      // 20 characters or fewer, a source folder outside the base, and a prefix that is a drive
      // root, the home folder or outside the integrations folder are never emptied.
      virtual void clean();
      // Sources are fetched only as a ".tar.gz" archive (any case) and only when the current
      // folder holds no "Configure" yet.
      virtual bool needs_source_download();
      // The archive at m_pathSourceUrl unpacked into the current folder, when needed. Only an
      // https address or one whose bytes match m_strSourceSha256 is unpacked; every entry must
      // stay inside the folder (nano::archive::archive::untar).
      virtual void download_and_uncompress();
      // The clone goes into the current folder; "--" keeps an address from being an option.
      ::string git_clone_command();
      virtual int git_clone();
      // "%PROJECT_DIR%" and "%PLATFORM%" of a shell command line, each inserted as one shell word.
      virtual void expand_placeholders(::string & strCommandLine);
      virtual void expand_library_placeholders(::string & strCommandLine);
      // The integration's status text; "machine_box:<other>" stands for the other's status
      // without "cmake_project ", followed at most 8 deep (a cycle gives "").
      virtual ::string main_status(const ::scoped_string & scopedstrName);
      virtual ::string current_integration();
      virtual ::file::path platform_folder();
      ::string status_text();
      // The first date-named build entry of the platform folder that is not built and whose
      // request is under 15 s old or started after the request; empty when none.
      virtual ::string building_name();
      bool is_building();
      // "yes" when nothing is being built, "building..." for the name being built, else "busy".
      ::string build_state(const ::scoped_string & scopedstrName);
      virtual bool has_command(const ::scoped_string & scopedstrCommand);
      // Throws naming the package to install when the command is missing.
      void check_command(const ::scoped_string & scopedstrCommand, const ::scoped_string & scopedstrPackage);

      // Console progress: "\r" and the text, overwriting the line; a total below 1 prints nothing.
      void report_download_progress(double dRate, long long iDone, long long iTotal);
      void report_uncompress_progress(double dRate, long long iDone, long long iTotal);
      // Each name overwrites the previous one on the same line, padded with blanks.
      void report_extracted_file(const ::scoped_string & scopedstrName);

      // "(None)", "Preparing", "Downloading", "Configuring", "Building", "Finishing";
      // "(UnknownStep)" for any other step.
      static ::string step_name(int iStep);

      // A non-zero exit code is shown to the user and thrown, the command's secrets starred out.
      int run_command_with_timeout(const ::scoped_string & scopedstrCommandLine, const ::veru::time & timeTimeout, const ::file::path & pathFolder, int iDisplay) override;


      // "Command :\n\"<command>\"\n\nFailed with code : \"<code>\"".
      static ::string command_failure_text(const ::scoped_string & scopedstrCommandLine, int iExitCode);


   protected:


      virtual void create_folder(const ::file::path & path);
      virtual bool is_existing_folder(const ::file::path & path);
      virtual bool is_option_set(const ::scoped_string & scopedstrName);
      virtual ::string read_text(const ::file::path & path);
      // Where every trace line of the build goes (information level).
      virtual void integration_trace(const ::scoped_string & scopedstr);
      void report_progress(const char * pszWhat, double dRate, long long iDone, long long iTotal);
      ::string status_of(const ::scoped_string & scopedstrName, int iDepth);
      ::platform::http * http_service();
      // Throws unless the archive's digest is the pinned one.
      void check_source_digest(::memory_file * pfile);


   };


} // namespace integration
