#include "node_windows/node/internet_link_command.h"

#include <gtest/gtest.h>

#include <windows.h>


TEST(InternetLinkCommand, AWebLinkOpensWithTheOpenVerbInANormalWindow)
{

   ::node_windows::shell_open_command command;

   ASSERT_TRUE(::node_windows::internet_link_command(command, "https://vestrel.example/h\xC3\xA9lp?q=1"));

   EXPECT_TRUE(command.m_wstrVerb == ::scoped_wstring(L"open"));

   EXPECT_TRUE(command.m_wstrFile == ::scoped_wstring(L"https://vestrel.example/h\u00E9lp?q=1")) << "the link in UTF-16, unchanged";

   EXPECT_EQ(command.m_iShow, SW_SHOWNORMAL);

}


TEST(InternetLinkCommand, WhatIsNoWebLinkNeverBecomesACommand)
{

   const char * const pszaRefused[] =
   {
      "",
      "notepad.exe",
      "C:\\Windows\\System32\\cmd.exe",
      "cmd.exe /c del *",
      "\\\\server\\share\\setup.exe",
      "file:///C:/Windows/win.ini",
      "shell:startup",
      "ms-settings:privacy",
      "https://vestrel.example/\" --kiosk",
   };

   for (auto pszLink : pszaRefused)
   {

      ::node_windows::shell_open_command command;

      EXPECT_FALSE(::node_windows::internet_link_command(command, pszLink)) << pszLink;

      EXPECT_TRUE(command.m_wstrVerb.is_empty() && command.m_wstrFile.is_empty()) << pszLink;

      EXPECT_EQ(command.m_iShow, 0) << pszLink;

   }

}


TEST(InternetLinkCommand, AMailLinkOpensAsAWebLinkDoes)
{

   ::node_windows::shell_open_command command;

   ASSERT_TRUE(::node_windows::internet_link_command(command, "mailto:team@vestrel.example"));

   EXPECT_TRUE(command.m_wstrVerb == ::scoped_wstring(L"open"));

   EXPECT_TRUE(command.m_wstrFile == ::scoped_wstring(L"mailto:team@vestrel.example"));

   EXPECT_EQ(command.m_iShow, SW_SHOWNORMAL);

}
