#pragma once

#include <QCommandLineParser>

#include <vector>

/// A command's arguments, after its name. What cannot be read throws rox::admin::Error.
class Arguments
{
public:
    explicit Arguments(const QCommandLineParser& parser)
        : m_parser(parser)
    {}

    QString operator[](int index) const { return m_parser.positionalArguments().value(index + 1); }

    bool Has(const QString& option) const { return m_parser.isSet(option); }
    QString Text(const QString& option) const { return m_parser.value(option); }
    QStringList List(const QString& option) const { return Text(option).split(',', Qt::SkipEmptyParts); }
    double Number(const QString& option, double fallback) const;

private:
    const QCommandLineParser& m_parser;
};

struct Command
{
    QString name;
    QStringList parameters;
    QStringList options; ///< "name VALUE", or "name" for a switch.
    QString description;
    void (*run)(const Arguments&);
};

const std::vector<Command>& Commands();
