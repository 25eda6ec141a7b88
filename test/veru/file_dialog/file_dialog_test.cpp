#include "veru/exception/exception.h"
#include "veru/file_dialog/file_dialog.h"
#include "veru/file/path.h"
#include "veru/string_array/string_array.h"

#include <gtest/gtest.h>

#include <string>


namespace
{


   ::file::file_dialog_filter_item new_filter_item(const char * pszName, const char * pszPattern)
   {

      ::file::file_dialog_filter_item item;

      item.m_strName = pszName;

      item.m_strPattern = pszPattern;

      return item;

   }


   std::string joined(const ::string_array & stra)
   {

      auto str = stra.join(",");

      return std::string(str.c_str(), (size_t) str.length());

   }


   // A PNG save request as the design tool's export buttons make it.
   ::pointer < ::file::file_dialog > new_png_request(bool bSave, const char * pszChosen, long long iChosenFilter)
   {

      auto pdialog = ::pointer < ::file::file_dialog >::adopt(new ::file::file_dialog());

      pdialog->m_filter.add(new_filter_item("PNG Image", "*.png"));
      pdialog->m_filter.add(new_filter_item("All Files", "*.*"));
      pdialog->m_bSave = bSave;
      pdialog->m_iChosenFilter = iChosenFilter;

      if (pszChosen)
      {

         pdialog->m_pathaChosen.add(::file::path(pszChosen));

      }

      return pdialog;

   }


   // Reads the chosen path with its extension, as the callbacks of the design tool do.
   class chosen_path_callback :
      public ::function_base_4 < ::file::file_dialog & >
   {
   public:


      std::string * m_pstrPath;
      long long * m_piReferences;


      chosen_path_callback(std::string * pstrPath, long long * piReferences) : m_pstrPath(pstrPath), m_piReferences(piReferences) {}


      void operator()(::file::file_dialog & dialog) override
      {

         auto path = dialog.get_file_path_with_extension();

         *m_pstrPath = std::string(path.c_str(), (size_t) path.length());

         *m_piReferences = dialog.m_countReference;

      }


   };


} // namespace


TEST(FileDialogFilter, ItemExtensionsAndTheFiltersKnownExtensions)
{

   struct case_t { const char * pszPattern; const char * pszExtensions; const char * pszDefault; };

   const case_t cases[] =
   {
      { "*.png", "png", "png" },
      { "*.*", "*", "" },
      { " *.jpg ; ;*.PNG;", "jpg,PNG", "jpg" },
      { "*;*.bmp", "*,bmp", "" },
      { "readme", "readme", "readme" },
      { "", "", "" },
   };

   for (auto & c : cases)
   {

      auto item = new_filter_item("x", c.pszPattern);

      EXPECT_EQ(joined(item.extensions()), c.pszExtensions) << c.pszPattern;
      EXPECT_EQ(item.default_extension(), c.pszDefault) << c.pszPattern;

   }

   auto pdialog = new_png_request(true, nullptr, 0);

   EXPECT_EQ(joined(pdialog->m_filter.all_extensions()), "png");

}


TEST(FileDialog, SaveGetsTheChosenItemsExtensionAndOpenKeepsThePath)
{

   struct case_t { bool bSave; const char * pszChosen; long long iFilter; const char * pszExpected; };

   // The chosen text is a native one; the path answered is normalised to "/".
   const case_t cases[] =
   {
      { true, "out\\picture", 0, "out/picture.png" },
      { true, "out\\picture.png", 0, "out/picture.png" },
      { true, "out\\picture.PNG", 0, "out/picture.PNG" },
      { true, "out\\picture", -1, "out/picture" },
      { true, "out\\picture", 2, "out/picture" },
      { true, "out\\picture", 1, "out/picture" },
      { true, "out\\picture.txt", 1, "out/picture.txt" },
      { false, "in\\picture", 0, "in/picture" },
      { true, nullptr, 0, "" },
   };

   for (auto & c : cases)
   {

      auto pdialog = new_png_request(c.bSave, c.pszChosen, c.iFilter);

      EXPECT_EQ(::string(pdialog->get_file_path_with_extension()), c.pszExpected) << (c.pszChosen ? c.pszChosen : "(none)") << " filter " << c.iFilter;

   }

}


TEST(FileDialog, SeveralChosenPathsRaiseForTheSinglePath)
{

   auto pdialog = new_png_request(false, "a.png", 0);

   pdialog->m_pathaChosen.add(::file::path("b.png"));

   EXPECT_THROW(pdialog->get_file_path(), ::exception);
   EXPECT_THROW(pdialog->get_file_path_with_extension(), ::exception);
   EXPECT_EQ(pdialog->m_pathaChosen.get_count(), 2);

}


TEST(FileDialog, ChosenDefaultExtensionIsEmptyOutOfRange)
{

   const std::pair < long long, const char * > cases[] = { { 0, "png" }, { 1, "" }, { -1, "" }, { 2, "" } };

   for (auto [iFilter, pszExpected] : cases)
   {

      EXPECT_EQ(new_png_request(true, "x", iFilter)->chosen_default_extension(), pszExpected) << iFilter;

   }

}


TEST(FileDialog, SendResultCallsTheCallbackWithTheRequestHeld)
{

   auto pdialog = new_png_request(true, "out\\picture", 0);

   std::string strPath;

   long long iReferences = 0;

   pdialog->m_functionCallback = ::function < void(::file::file_dialog &) >(::pointer < ::subparticle >::adopt(new chosen_path_callback(&strPath, &iReferences)));

   pdialog->send_result();

   EXPECT_EQ(strPath, "out/picture.png");
   EXPECT_EQ(iReferences, 2);
   EXPECT_EQ(pdialog->m_countReference, 1);

}


TEST(PathExtension, KnownExtensionIsReplacedAndNothingWantedRaises)
{

   ::string_array straWanted;
   straWanted.add("jpg");
   straWanted.add("jpeg");

   ::string_array straKnown;
   straKnown.add("png");
   straKnown.add("jpg");

   const std::pair < const char *, const char * > cases[] =
   {
      { "a.png", "a.jpg" },
      { "a.PNG", "a.jpg" },
      { "a.jpeg", "a.jpeg" },
      { "a.gif", "a.gif.jpg" },
      { "apng", "apng.jpg" },
      { "a", "a.jpg" },
   };

   for (auto [pszPath, pszExpected] : cases)
   {

      ::file::path path(pszPath);

      ::file::path::ensure_extension(path, straWanted, straKnown);

      EXPECT_EQ(::string(path), pszExpected) << pszPath;

   }

   ::file::path path("a.png");

   EXPECT_THROW(::file::path::ensure_extension(path, {}, straKnown), ::exception);
   EXPECT_EQ(::string(path), "a.png");

}


TEST(StringArray, EraseAllRemovesEveryEqualElementAndCountsThem)
{

   ::string_array stra;

   for (auto psz : { "*", "png", "*", "jpg" })
   {

      stra.add(psz);

   }

   EXPECT_EQ(stra.erase_all("*"), 2);
   EXPECT_EQ(joined(stra), "png,jpg");
   EXPECT_EQ(stra.erase_all("gif"), 0);

}


TEST(FolderDialog, StartsWithAnEmptyFolderAndNoCallback)
{

   auto pdialog = ::pointer < ::file::folder_dialog >::adopt(new ::file::folder_dialog());

   EXPECT_TRUE(pdialog->m_pathFolder.is_empty());
   EXPECT_FALSE(pdialog->m_functionCallback.is_set());

}
