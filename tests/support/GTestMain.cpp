// main() of every GoogleTest program: a headless QApplication with the windows' Japanese fonts as
// the program sets them, and message boxes that fail the test unless scripted.
#include "ScriptedMessages.h"

#include "common/Log.h"
#include "platform/Fonts.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

void reportToGTest(const platform::MessageRequest& request)
{
    ADD_FAILURE() << "unexpected message box: [" << request.title.toStdString() << "] "
                  << request.text.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::installJapaneseFonts();
    testing_support::installFailingMessageHandler(&reportToGTest);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
