/*
 * Runs the application, unless ParseOptions already gives an exit code.
 */
#include "app/Application.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    tf::app::Options options;
    if (auto code = tf::app::ParseOptions(argc, argv, options)) return *code;
    tf::app::Application app(std::move(options));
    return app.Run();
}
